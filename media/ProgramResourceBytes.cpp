// Program resources for the media code: the platform's lookup, with a
// missing resource turned into an error, as decoding cannot go on without it.
#include "media/ProgramResourceBytes.h"

#include "platform/PlatformError.h"
#include "platform/ProgramResources.h"

#include <QResource>

QByteArray ProgramResourceBytes(const QString& type, const QString& name)
{
    bool found = false;
    QByteArray bytes = LoadProgramResource(type, name, &found);
    if (!found)
        throw PlatformError(QStringLiteral("Resource %1 not found").arg(name));
    return bytes;
}

QByteArray ProgramResourceView(const QString& type, const QString& name)
{
    const QResource resource(QStringLiteral(":/%1/%2").arg(type, name));
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data())
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    return LoadProgramResource(type, name);
}
