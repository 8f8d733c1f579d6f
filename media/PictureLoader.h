// How the picture catalogue gets a decoded picture: a small port, so that the
// choice can be tested without decoding, and its JPEG implementation.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // The embedded picture called `name`, at its own size.
    virtual QImage LoadEmbedded(const QString& name) = 0;
    // The picture file at `path`, scaled down to fit `maxSize` unless empty.
    virtual QImage LoadFile(const QString& path, QSize maxSize) = 0;
};

// Decodes the program's "JPEG" resources and JPEG files. Every failure
// raises PlatformError.
class JpegPictureLoader final : public PictureLoader {
public:
    QImage LoadEmbedded(const QString& name) override;
    QImage LoadFile(const QString& path, QSize maxSize) override;
};
