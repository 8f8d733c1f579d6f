// Fuzz entry for the colour texts: any text converts to a colour or raises
// PlatformError, and every colour's text converts back to the same colour.
#include "platform/PlatformError.h"
#include "settings/ColorText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void CheckRoundTrip(WinColor color)
{
    if (TextToColor(ColorToText(color)) != color)
        std::abort();
}

void CheckText(const QString& text)
{
    try {
        const WinColor color = TextToColor(text);
        // A text that converts names a colour whose own text gives it again.
        CheckRoundTrip(color);
    } catch (const PlatformError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* chars = reinterpret_cast<const char*>(data);
    CheckText(QString::fromUtf8(chars, qsizetype(size)));
    CheckText(QString::fromLatin1(chars, qsizetype(size)));
    if (size >= sizeof(WinColor)) {
        WinColor color = 0;
        std::memcpy(&color, data, sizeof color);
        CheckRoundTrip(color);
    }
    return 0;
}
