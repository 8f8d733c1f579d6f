// Marker walk over JPEG data, counting start-of-scan markers.
#include "media/JpegScanCount.h"

#include <cstring>

namespace {

constexpr unsigned char kMarkerPrefix = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kTemporary = 0x01;

// Markers that carry no length field after them.
bool StandsAlone(unsigned char marker)
{
    return marker == kStartOfImage || marker == kTemporary || (marker >= 0xD0 && marker <= 0xD7);
}

} // namespace

qint64 CountJpegScans(const QByteArray& data)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const std::size_t size = std::size_t(data.size());
    if (size < 2 || bytes[0] != kMarkerPrefix || bytes[1] != kStartOfImage)
        return 0;

    qint64 scans = 0;
    std::size_t at = 2;
    while (at < size) {
        // As libjpeg does: anything up to an FF is passed over (scan data,
        // or stray bytes it only warns about), FF fill bytes are swallowed,
        // and FF 00 is a stuffed data byte, not a marker.
        const void* prefix = std::memchr(bytes + at, kMarkerPrefix, size - at);
        if (!prefix)
            break;
        at = std::size_t(static_cast<const unsigned char*>(prefix) - bytes) + 1;
        while (at < size && bytes[at] == kMarkerPrefix)
            ++at;
        if (at >= size)
            break;
        const unsigned char marker = bytes[at++];
        if (marker == 0)
            continue;
        if (marker == kEndOfImage)
            break;
        if (StandsAlone(marker))
            continue;
        if (marker == kStartOfScan)
            ++scans;
        if (size - at < 2)
            break;
        // A length below 2 counts its own two bytes: libjpeg skips an APPn
        // or comment segment that claims less and reads on.
        const std::size_t length = std::size_t(bytes[at]) << 8 | bytes[at + 1];
        at += length < 2 ? 2 : length;
    }
    return scans;
}
