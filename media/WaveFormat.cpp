// RIFF WAVE reading.
#include "media/WaveFormat.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t Read32(const char* at)
{
    return qFromLittleEndian<quint32>(at);
}
uint16_t Read16(const char* at)
{
    return qFromLittleEndian<quint16>(at);
}

// The header's fields, checked; false for a layout this reader does not take.
bool ReadFormatChunk(const char* chunk, uint32_t size, WaveSound& sound)
{
    // The fields read below end at byte 16; a shorter chunk would be read past its end.
    if (size < 16)
        return false;
    uint16_t tag = Read16(chunk);
    const int channels = Read16(chunk + 2);
    const uint32_t rate = Read32(chunk + 4);
    const int bits = Read16(chunk + 14);
    if (tag == kFormatExtensible) {
        // The sub-format GUID begins with the plain format tag.
        if (size < 40)
            return false;
        tag = Read16(chunk + 24);
    }
    const bool isFloat = tag == kFormatFloat;
    if (tag != kFormatPcm && !isFloat)
        return false;
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return false;
    // These limits keep a frame between 1 and 32 bytes, so ParseWave can divide by BytesPerFrame.
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
        return false;
    sound.SampleRate = static_cast<int>(rate);
    sound.Channels = channels;
    sound.BitsPerSample = bits;
    sound.Float = isFloat;
    return true;
}

} // namespace

uint32_t WaveSound::FrameCount() const
{
    const int frameBytes = BytesPerFrame();
    return frameBytes > 0 ? static_cast<uint32_t>(Samples.size() / frameBytes) : 0;
}

uint32_t WaveSound::DurationMs() const
{
    if (SampleRate <= 0)
        return 0;
    const uint64_t frames = FrameCount();
    // Adding SampleRate - 1 rounds up: one frame at 44100 gives 45099 / 44100 = 1 ms, not 0. The
    // 64-bit product matters beyond 4294967 frames, about 97 seconds at that rate.
    return static_cast<uint32_t>((frames * 1000 + SampleRate - 1) / SampleRate);
}

std::optional<WaveSound> ParseWave(const QByteArray& image)
{
    const char* bytes = image.constData();
    const qsizetype size = image.size();
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return std::nullopt;

    WaveSound sound;
    bool haveFormat = false;
    qsizetype at = 12;
    // Chunks with other ids are skipped. The step uses the claimed size, so a skipped chunk that
    // overruns the image ends the loop; a 5-byte body at 20 puts the next header at 26.
    while (at + 8 <= size) {
        const char* id = bytes + at;
        const uint32_t chunkSize = Read32(bytes + at + 4);
        const qsizetype bodyAt = at + 8;
        // The loop condition keeps size - bodyAt from going negative; a chunk header at the very
        // end gets an empty body.
        const qsizetype available = std::min<qsizetype>(chunkSize, size - bodyAt);
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (!ReadFormatChunk(bytes + bodyAt, static_cast<uint32_t>(available), sound))
                return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // The format comes first in every valid file; data before it cannot be read.
            if (!haveFormat)
                return std::nullopt;
            // With 16-bit stereo, 4 bytes a frame, 1003 available bytes are cut to 1000.
            const qsizetype whole = available - available % sound.BytesPerFrame();
            sound.Image = image;
            // fromRawData owns nothing: Samples stays valid only while Image or another owner
            // keeps the bytes.
            sound.Samples = QByteArray::fromRawData(sound.Image.constData() + bodyAt, whole);
            return sound;
        }
        // Chunks are padded to an even length.
        at = bodyAt + static_cast<qsizetype>(chunkSize) + (chunkSize & 1);
    }
    return std::nullopt;
}
