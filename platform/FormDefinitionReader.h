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

// What a definition may give one property of every component of a class
// (or of a class derived from it): a whole number in Least..Most, or, for a
// comma-separated list, at most Most items (a longer list is refused before
// the property is written). A bound binds only what a definition sets, not
// the property's own setter.
struct DefinitionBound {
    enum Kind { Number, ListLength };
    const char* ComponentClass;
    const char* Property;
    Kind Bounds;
    int Least;
    int Most;
};
using DefinitionBounds = QList<DefinitionBound>;

// Finds each named component among the form's descendants (a key without a
// component names the form itself) and sets the named property from the text;
// int values are clamped silently as above, and into the property's bound
// when `bounds` has one. Raises PlatformError
// "Ancestor for '<name>' not found" for an unknown component,
// "Property <name> does not exist" for an unknown property,
// "Invalid property value" for a value that does not convert, and
// "Invalid value of <key> in "<file>": <N> items, at most <cap> are allowed"
// for a list past its cap, naming sourceFile, where the definition comes
// from. Pairs before the failing one stay applied, like any reader that stops
// where it fails. An empty value for a text property is skipped: the text
// keeps what it has, so a definition cut short after its "=" never blanks a
// caption.
void ReadFormDefinition(
    QObject& form, const FormDefinition& definition, const QString& sourceFile, const DefinitionBounds& bounds = {});
