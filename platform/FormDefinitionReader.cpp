#include "FormDefinitionReader.h"

#include "PlatformError.h"

#include <QKeySequence>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace {

QObject* FindComponent(QObject& form, const QString& name)
{
    if (name.isEmpty() || form.objectName() == name)
        return &form;
    return form.findChild<QObject*>(name, Qt::FindChildrenRecursively);
}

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

QVariant ConvertValue(const QString& text, QMetaType type)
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
        const int value = text.trimmed().toInt(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    case QMetaType::QKeySequence: {
        const QKeySequence keys = QKeySequence::fromString(text, QKeySequence::PortableText);
        if (keys.isEmpty() && !text.trimmed().isEmpty())
            return QVariant();
        return QVariant::fromValue(keys);
    }
    default: {
        QVariant value(text);
        return value.convert(type) ? value : QVariant();
    }
    }
}

} // namespace

void ReadFormDefinition(QObject& form, const FormDefinition& definition)
{
    for (const auto& [key, value] : definition) {
        const int dot = key.lastIndexOf(QLatin1Char('.'));
        const QString componentName = dot < 0 ? QString() : key.left(dot);
        const QString propertyName = dot < 0 ? key : key.mid(dot + 1);

        QObject* component = FindComponent(form, componentName);
        if (!component)
            throw PlatformError(QStringLiteral("Ancestor for '%1' not found").arg(componentName));

        const QMetaObject* meta = component->metaObject();
        const int index = meta->indexOfProperty(propertyName.toLatin1().constData());
        if (index < 0 || !meta->property(index).isWritable())
            throw PlatformError(QStringLiteral("Property %1 does not exist").arg(propertyName));

        const QMetaProperty property = meta->property(index);
        const QVariant converted = ConvertValue(value, property.metaType());
        if (!converted.isValid() || !property.write(component, converted))
            throw PlatformError(QStringLiteral("Invalid property value"));
    }
}
