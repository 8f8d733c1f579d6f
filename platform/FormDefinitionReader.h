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

// A comma-separated list property can cap its length the same way, e.g.
// Q_CLASSINFO("DefinitionMaxItems:panels", "8"). A longer list in a
// definition is refused before the property is written.
constexpr char DefinitionMaxItemsPrefix[] = "DefinitionMaxItems:";

// The whole number at `index` (from 0) of such a comma-separated text, or
// NoDefinitionNumber when the text has none there. Evaluated at compile time,
// it lets a static_assert tie a class info text to the constant it spells out.
constexpr long long NoDefinitionNumber = -(1LL << 62);
constexpr long long DefinitionTextNumber(const char* text, int index)
{
    for (; index > 0 && *text; ++text)
        if (*text == ',')
            --index;
    if (index > 0)
        return NoDefinitionNumber;
    const bool negative = *text == '-';
    if (negative)
        ++text;
    if (*text < '0' || *text > '9')
        return NoDefinitionNumber;
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + (*text - '0');
    if (*text != '\0' && *text != ',')
        return NoDefinitionNumber;
    return negative ? -value : value;
}

// Finds each named component among the form's descendants (a key without a
// component names the form itself) and sets the named property from the text;
// int values are clamped silently as above. Raises PlatformError
// "Ancestor for '<name>' not found" for an unknown component,
// "Property <name> does not exist" for an unknown property,
// "Invalid property value" for a value that does not convert, and
// "Invalid value of <key> in "<file>": <N> items, at most <cap> are allowed"
// for a list past its cap, naming sourceFile, where the definition comes
// from. Pairs before the failing one stay applied, like any reader that stops
// where it fails. An empty value for a text property is skipped: the text
// keeps what it has, so a definition cut short after its "=" never blanks a
// caption.
void ReadFormDefinition(QObject& form, const FormDefinition& definition, const QString& sourceFile);
