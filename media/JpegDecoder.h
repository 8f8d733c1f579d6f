// Decodes JPEG data into a QImage with libjpeg-turbo, turning every decoder
// failure into a PlatformError instead of ending the process.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Largest picture the decoder accepts, checked from the header before any
// pixel memory is allocated: a few bytes of header can claim 65500 x 65500.
constexpr int kMaxJpegSide = 16384;
constexpr qint64 kMaxJpegPixels = 64LL * 1024 * 1024;
// Most decoding work accepted, in blocks decoded: the picture's scans times
// its 8 x 8 blocks (all components). Each scan of a progressive picture is a
// pass over its blocks, so a small file of many scans over a large picture
// costs far more than its pixels. The largest honest pictures stay well
// inside: a 64-megapixel YCbCr picture in libjpeg's standard 10 scans is
// at most 30 M, a CMYK one in its 18 scans (as large as the decoder's memory
// cap allows) at most 72 M; about 10 ns of CPU each.
constexpr qint64 kMaxJpegBlockScans = 128LL * 1024 * 1024;
// Largest file DecodeJpegFile reads; a name like "x.jpg" may point anywhere.
constexpr qint64 kMaxJpegFileBytes = 256LL * 1024 * 1024;

// Decodes a complete JPEG image (baseline or progressive; YCbCr, RGB,
// grayscale, CMYK or YCCK) into a Format_RGB32 image. With a non-empty
// `maxSize` a larger picture is scaled down, aspect ratio kept, to fit it:
// libjpeg's DCT scaling does most of the reduction while decoding, a smooth
// scale does the rest. Raises PlatformError with the decoder's message for
// data that is not a JPEG, is truncated, corrupt or unsupported, and for a
// picture above the size or work limits; a picture whose markers already
// announce too much work is refused before any of it is decoded.
QImage DecodeJpeg(const QByteArray& data, QSize maxSize = QSize());

// Reads and decodes the JPEG file at `path` as DecodeJpeg does; the path is
// opened by its bytes (FileNameToBytes), so a name that is not UTF-8 opens.
// A file that cannot be opened, or is no regular file, raises PlatformError
// naming the file.
QImage DecodeJpegFile(const QString& path, QSize maxSize = QSize());
