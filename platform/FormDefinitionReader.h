// Applies a form definition (ordered "Component.Property=value" pairs) to a
// form whose components already exist: the same step builds a form when it is
// created and re-reads it in another language.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QObject;

using FormDefinition = QList<QPair<QString, QString>>;

// Finds each named component among the form's descendants (a key without a
// component names the form itself) and sets the named property from the text.
// Raises PlatformError "Ancestor for '<name>' not found" for an unknown
// component, "Property <name> does not exist" for an unknown property and
// "Invalid property value" for a value that does not convert. Pairs before the
// failing one stay applied, like any reader that stops where it fails.
void ReadFormDefinition(QObject& form, const FormDefinition& definition);
