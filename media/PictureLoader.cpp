// Decoding of embedded and external pictures through libjpeg-turbo.
#include "media/PictureLoader.h"

#include "media/JpegDecoder.h"
#include "media/ProgramResourceBytes.h"

QImage JpegPictureLoader::LoadEmbedded(const QString& name)
{
    // Embedded pictures are chosen to fit a desktop: never scaled.
    return DecodeJpeg(ProgramResourceBytes(QStringLiteral("JPEG"), name));
}

QImage JpegPictureLoader::LoadFile(const QString& path, QSize maxSize)
{
    return DecodeJpegFile(path, maxSize);
}
