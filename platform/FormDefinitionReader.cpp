// Sets a form's components from the lines of its definition, each value bounded.
#include "platform/FormDefinitionReader.h"

#include "platform/PlatformError.h"

#include <QKeySequence>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <algorithm>

namespace {

// These defaults hold for an int property without a Number bound: 40000 becomes 32767 and -40000
// becomes -32767.
struct NumberRange {
    int lowest = -LargestDefinitionNumber;
    int highest = LargestDefinitionNumber;
};

// The bound of `kind` that `bounds` sets for the component's property, if any.
const DefinitionBound* FindBound(
    const DefinitionBounds& bounds, const QObject& component, const QString& propertyName, DefinitionBound::Kind kind)
{
    // The first match wins and inherits() also accepts base classes, so a bound meant for a
    // derived class must stand before one for its base with the same property and kind.
    for (const DefinitionBound& bound : bounds)
        if (bound.Bounds == kind && propertyName == QLatin1String(bound.Property)
            && component.inherits(bound.ComponentClass))
            return &bound;
    return nullptr;
}

QObject* FindComponent(QObject& form, const QString& name)
{
    // The form is tested by itself because findChild searches only its descendants.
    if (name.isEmpty() || form.objectName() == name)
        return &form;
    return form.findChild<QObject*>(name, Qt::FindChildrenRecursively);
}

// The result alone cannot tell "false" from unreadable text, so callers must look at ok. Blank
// text is unreadable too.
bool ToBool(const QString& text, bool& ok)
{
    const QString t = text.trimmed().toLower();
    ok = true;
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    ok = false;
    return false;
}

// An invalid QVariant means the text does not convert; ReadFormDefinition turns it into an error.
QVariant ConvertValue(const QString& text, QMetaType type, NumberRange range)
{
    bool ok = false;
    switch (type.id()) {
    case QMetaType::QString:
        return text;
    case QMetaType::Bool: {
        const bool value = ToBool(text, ok);
        return ok ? QVariant(value) : QVariant();
    }
    case QMetaType::Int: {
        // Read wider than int, so a number past the int limits is clamped
        // like any other rather than refused.
        const qlonglong value = text.trimmed().toLongLong(&ok);
        if (!ok)
            return QVariant();
        // With the default range 70000 gives 32767. Text that is no number, or is past 64 bits,
        // was refused above. std::clamp requires lowest <= highest, so a bound's Least must not
        // exceed its Most.
        return QVariant(static_cast<int>(std::clamp<qlonglong>(value, range.lowest, range.highest)));
    }
    case QMetaType::QKeySequence: {
        const QKeySequence keys = QKeySequence::fromString(text, QKeySequence::PortableText);
        // An empty sequence counts as a failed parse unless the text itself was blank; blank text
        // passes and clears the shortcut.
        if (keys.isEmpty() && !text.trimmed().isEmpty())
            return QVariant();
        return QVariant::fromValue(keys);
    }
    default: {
        // Other types rely on QVariant's own conversion from text, and no range is applied to
        // them.
        QVariant value(text);
        return value.convert(type) ? value : QVariant();
    }
    }
}

} // namespace

void ReadFormDefinition(
    QObject& form, const FormDefinition& definition, const QString& sourceFile, const DefinitionBounds& bounds)
{
    // Pairs are applied in order, so a later pair for the same property overrides an earlier one.
    for (const auto& [key, value] : definition) {
        // Splitting at the last dot leaves earlier dots in the component name: "a.b.Caption" is
        // property "Caption" of "a.b", while "Caption" alone belongs to the form.
        const int dot = key.lastIndexOf(QLatin1Char('.'));
        const QString componentName = dot < 0 ? QString() : key.left(dot);
        const QString propertyName = dot < 0 ? key : key.mid(dot + 1);

        QObject* component = FindComponent(form, componentName);
        if (!component)
            throw PlatformError(QStringLiteral("Ancestor for '%1' not found").arg(componentName));

        const QMetaObject* meta = component->metaObject();
        // Property indexes run from the base class down, so those QObject declares come first. The
        // comparison with QObject's propertyCount below depends on this.
        const int index = meta->indexOfProperty(propertyName.toLatin1().constData());
        // A read-only property is reported in the same words as an unknown one.
        if (index < 0 || !meta->property(index).isWritable())
            throw PlatformError(QStringLiteral("Property %1 does not exist").arg(propertyName));
        // A definition sets what a component shows, never which component
        // it is: the properties of the object itself (its name) are how the
        // program and every later definition find it.
        if (index < QObject::staticMetaObject.propertyCount())
            throw PlatformError(
                QStringLiteral("Property %1 of '%2' identifies the component and cannot be set in \"%3\"")
                    .arg(propertyName, componentName.isEmpty() ? form.objectName() : componentName, sourceFile));

        if (const DefinitionBound* list = FindBound(bounds, *component, propertyName, DefinitionBound::ListLength)) {
            // Empty parts do not count: "a,,b," is 2 items. A part holding only blanks does count.
            const qsizetype items = value.split(QLatin1Char(','), Qt::SkipEmptyParts).size();
            if (items > list->Most) {
                const QString text = QStringLiteral("Invalid value of %1 in \"%2\": %3 items, at most %4 are allowed");
                throw PlatformError(text.arg(key, sourceFile).arg(items).arg(list->Most));
            }
        }

        const QMetaProperty property = meta->property(index);
        // Only text properties skip a blank value, one of spaces included. A blank value for an
        // int or bool goes on and raises the error below.
        if (property.metaType().id() == QMetaType::QString && value.trimmed().isEmpty())
            continue;
        // A property's own bound stands in for the general one.
        NumberRange range;
        // The bound replaces the default range and is not intersected with it, so a Most of 100000
        // lets 50000 through.
        if (const DefinitionBound* number = FindBound(bounds, *component, propertyName, DefinitionBound::Number))
            range = {number->Least, number->Most};
        const QVariant converted = ConvertValue(value, property.metaType(), range);
        // The property's setter runs here at once, so later pairs meet whatever it changed in the
        // form.
        if (!converted.isValid() || !property.write(component, converted))
            throw PlatformError(QStringLiteral("Invalid property value"));
    }
}
