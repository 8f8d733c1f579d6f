// Encoders and patchers that make the decoder tests' JPEG data.
#include "JpegFixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

// Draws a four-colour picture and turns pictures into JPEG bytes, through Qt's writer or, where
// colour space, scans or restart intervals matter, through libjpeg. The libjpeg encoders share
// CompressWithLibjpeg and differ in two callbacks: one adjusts the settings, the other returns a
// pointer to the row about to be written. WithFrameSize works on finished bytes and leaves the
// compressed data as it was. Errors end the process, through qFatal or libjpeg's default handler,
// so callers get no failure value to check.
QImage QuadrantImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    // Odd sizes give the extra pixel to the right and bottom: 5 x 3 splits into widths 2 and 3,
    // heights 1 and 2. The four rectangles must cover the image, whose pixels start uninitialised.
    const int halfW = width / 2, halfH = height / 2;
    painter.fillRect(0, 0, halfW, halfH, Qt::red);
    painter.fillRect(halfW, 0, width - halfW, halfH, Qt::green);
    painter.fillRect(0, halfH, halfW, height - halfH, Qt::blue);
    painter.fillRect(halfW, halfH, width - halfW, height - halfH, Qt::white);
    return image;
}

QByteArray EncodeWithQt(const QImage& image, int quality, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        qFatal("Qt cannot write JPEG: %s", qPrintable(writer.errorString()));
    return bytes;
}

namespace {

// Runs libjpeg's compressor over width x height pixels of `components` bytes
// each in `inputSpace`: `configure` adjusts the defaults, `rowAt` gives the
// bytes of each row in turn.
QByteArray CompressWithLibjpeg(int width, int height, int components, J_COLOR_SPACE inputSpace,
    const std::function<void(jpeg_compress_struct&)>& configure, const std::function<JSAMPROW(int row)>& rowAt)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Null and zero make jpeg_mem_dest allocate and grow its own buffer; both variables are final
    // only after jpeg_finish_compress.
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = inputSpace;
    // Reads in_color_space, so the input fields come first; it resets the other parameters, so
    // `configure` has to run after it.
    jpeg_set_defaults(&info);
    configure(info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = rowAt(int(info.next_scanline));
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    // Copies the data, because the malloc'ed buffer is freed below; jpeg_destroy_compress does not
    // release it.
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

} // namespace

QByteArray EncodeCmyk(const QImage& rgb, bool adobeInverted)
{
    std::vector<unsigned char> row(std::size_t(rgb.width()) * 4);
    const auto configure = [adobeInverted](jpeg_compress_struct& info) {
        jpeg_set_colorspace(&info, JCS_CMYK);
        // Must follow jpeg_set_colorspace, which switches the Adobe marker on for CMYK.
        info.write_Adobe_marker = adobeInverted ? TRUE : FALSE;
        jpeg_set_quality(&info, 100, TRUE);
    };
    const auto rowAt = [&](int y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = rgb.pixel(x, y);
            const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
            const int brightest = std::max({r, g, b});
            // Black takes what the brightest channel lacks, and the inks are scaled to the rest:
            // RGB (200, 100, 50) gives k = 55 and inks 0, 127, 191. Inverted, the stored bytes are
            // 255, 128, 64, 200.
            const int k = 255 - brightest;
            // Pure black would divide by zero; it becomes no colour ink and k = 255.
            const auto ink = [brightest](
                                 int channel) { return brightest == 0 ? 0 : (brightest - channel) * 255 / brightest; };
            const int inks[4] = {ink(r), ink(g), ink(b), k};
            for (int i = 0; i < 4; ++i)
                row[std::size_t(x) * 4 + std::size_t(i)] =
                    static_cast<unsigned char>(adobeInverted ? 255 - inks[i] : inks[i]);
        }
        return row.data();
    };
    return CompressWithLibjpeg(rgb.width(), rgb.height(), 4, JCS_CMYK, configure, rowAt);
}

QByteArray EncodeWithManyScans(const QImage& image, int scans)
{
    // One interleaved DC scan, then for each component and coefficient k a
    // first scan of the bits from 5 up and five refinement scans, one bit each.
    std::vector<jpeg_scan_info> script;
    // The DC scan goes first because libjpeg rejects AC scans of a component whose DC has not been
    // sent.
    script.push_back(jpeg_scan_info{3, {0, 1, 2, 0}, 0, 0, 0, 0});
    for (int component = 0; component < 3; ++component) {
        for (int k = 1; k <= 63; ++k) {
            // An AC scan may hold one component only. With six scans per coefficient the full
            // script has 1 + 3 * 63 * 6 = 1135 entries.
            script.push_back(jpeg_scan_info{1, {component, 0, 0, 0}, k, k, 0, 5});
            for (int bit = 5; bit >= 1; --bit)
                script.push_back(jpeg_scan_info{1, {component, 0, 0, 0}, k, k, bit, bit - 1});
        }
    }
    if (scans < 1 || std::size_t(scans) > script.size())
        qFatal("EncodeWithManyScans: %d scans asked, at most %zu possible", scans, script.size());
    // A shorter script stays valid when it keeps whole coefficient groups;
    // cutting one mid-way only leaves bits unrefined, which is legal too.
    script.resize(std::size_t(scans));

    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto configure = [&script](jpeg_compress_struct& info) {
        // libjpeg keeps this pointer, so `script` must outlive the compression. A first scan that
        // stops at coefficient 0 is what makes the file progressive.
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    };
    // The cast is harmless to the image, as the compressor just reads the row.
    const auto rowAt = [&rgb](int y) { return const_cast<JSAMPROW>(rgb.constScanLine(y)); };
    return CompressWithLibjpeg(rgb.width(), rgb.height(), 3, JCS_RGB, configure, rowAt);
}

QByteArray EncodeWithRestartMarkers(const QImage& image, int interval)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto configure = [interval](jpeg_compress_struct& info) { info.restart_interval = unsigned(interval); };
    const auto rowAt = [&rgb](int y) { return const_cast<JSAMPROW>(rgb.constScanLine(y)); };
    return CompressWithLibjpeg(rgb.width(), rgb.height(), 3, JCS_RGB, configure, rowAt);
}

QByteArray WithFrameSize(QByteArray jpeg, int width, int height)
{
    // Starts past the two-byte start-of-image marker; the limit keeps index i + 8 inside the data.
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && marker >= 0xC0 && marker <= 0xC2) {
            // FF Cn, length (2), precision (1), height (2), width (2)
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height & 0xFF);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width & 0xFF);
            return jpeg;
        }
    }
    qFatal("no SOF marker in the JPEG data");
}
