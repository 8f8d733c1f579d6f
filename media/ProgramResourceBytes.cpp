// Program resources for the media code, read straight from the Qt resource
// tree; the one place to switch to the platform's resource lookup.
#include "media/ProgramResourceBytes.h"

#include "platform/PlatformError.h"

#include <QFile>

QByteArray ProgramResourceBytes(const QString& type, const QString& name)
{
    QFile resource(QStringLiteral(":/%1/%2").arg(type, name));
    if (!resource.open(QIODevice::ReadOnly))
        throw PlatformError(QStringLiteral("Resource %1 not found").arg(name));
    return resource.readAll();
}
