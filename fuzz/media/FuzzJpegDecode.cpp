// Fuzz entry for the JPEG decoder: any bytes must give a picture or a
// PlatformError, never a crash, a hang or an unbounded allocation.
#include "media/JpegDecoder.h"
#include "platform/PlatformError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // Both paths: full size, and DCT scaling plus smooth scaling to a limit.
    for (const QSize limit : {QSize(), QSize(96, 64)}) {
        try {
            const QImage picture = DecodeJpeg(bytes, limit);
            if (picture.isNull() || picture.format() != QImage::Format_RGB32)
                std::abort(); // success must mean a usable picture
            if (!limit.isEmpty() && (picture.width() > limit.width() || picture.height() > limit.height()))
                std::abort();
        } catch (const PlatformError&) {
        }
    }
    return 0;
}
