// Applies a form definition (ordered "Component.Property=value" pairs) to a
// form whose components already exist: the same step builds a form when it is
// created and re-reads it in another language.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QObject;

using FormDefinition = QList<QPair<QString, QString>>;

// Every whole number a definition gives an int property is brought into
// -LargestDefinitionNumber..LargestDefinitionNumber: no position, size, range
// or step of a form needs more than the window system's 16-bit coordinates,
// and Qt's own sums over such numbers cannot overflow.
constexpr int LargestDefinitionNumber = 32767;

// A component can narrow that range for one property with a class info entry
// named DefinitionRangePrefix + the property's name whose value is
// "lowest,highest", e.g. Q_CLASSINFO("DefinitionRange:interval", "200,60000").
// The range binds only what a definition sets, not the property's own setter.
constexpr char DefinitionRangePrefix[] = "DefinitionRange:";

// Finds each named component among the form's descendants (a key without a
// component names the form itself) and sets the named property from the text;
// int values are clamped silently as above. Raises PlatformError
// "Ancestor for '<name>' not found" for an unknown component,
// "Property <name> does not exist" for an unknown property and
// "Invalid property value" for a value that does not convert. A setter that
// refuses a value raises PlatformError itself; its message is passed on with
// the key and the definition's origin (the current resource source's file):
// "Invalid value of <key> in "<file>": <message>". Pairs before the failing
// one stay applied, like any reader that stops where it fails.
void ReadFormDefinition(QObject& form, const FormDefinition& definition);
