// JPEG data made on the fly for the decoder tests: good pictures in several
// colour spaces and damaged ones derived from them.
#pragma once

#include <QByteArray>
#include <QImage>

// A picture whose four quadrants are red, green, blue and white.
QImage QuadrantImage(int width, int height);

// `image` encoded by Qt's own JPEG writer.
QByteArray EncodeWithQt(const QImage& image, int quality = 95, bool progressive = false);

// A CMYK JPEG written with libjpeg; `adobeInverted` stores the ink values
// inverted with an Adobe marker, as Adobe applications do. Each pixel of
// `rgb` is written as the CMYK ink that shows that colour.
QByteArray EncodeCmyk(const QImage& rgb, bool adobeInverted);

// A valid progressive YCbCr JPEG of `image` split into `scans` scans (at
// most 1135): every AC coefficient of every component is sent in its own
// scans, refined bit by bit.
QByteArray EncodeWithManyScans(const QImage& image, int scans);

// A baseline YCbCr JPEG of `image` with a restart marker after every
// `interval` MCUs.
QByteArray EncodeWithRestartMarkers(const QImage& image, int interval);

// `jpeg` with the dimensions in its first SOF marker replaced.
QByteArray WithFrameSize(QByteArray jpeg, int width, int height);
