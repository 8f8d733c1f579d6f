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

// `jpeg` with the dimensions in its first SOF marker replaced.
QByteArray WithFrameSize(QByteArray jpeg, int width, int height);
