// Program resources for the media code: the platform's lookup, with a
// missing resource turned into an error, as decoding cannot go on without it.
#include "media/ProgramResourceBytes.h"

#include "platform/PlatformError.h"
#include "platform/ProgramResources.h"

QByteArray ProgramResourceBytes(const QString& type, const QString& name)
{
    bool found = false;
    QByteArray bytes = LoadProgramResource(type, name, &found);
    if (!found)
        throw PlatformError(QStringLiteral("Resource %1 not found").arg(name));
    return bytes;
}
