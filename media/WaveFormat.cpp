// RIFF WAVE reading and conversion to the playback layout.
#include "media/WaveFormat.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
        return false;
    sound.SampleRate = static_cast<int>(rate);
    sound.Channels = channels;
    sound.BitsPerSample = bits;
    sound.Float = isFloat;
    return true;
}

// One sample at `at` as a number in [-1, 1).
double SampleValue(const WaveSound& sound, const char* at)
{
    if (sound.Float) {
        float value;
        const quint32 raw = qFromLittleEndian<quint32>(at);
        std::memcpy(&value, &raw, sizeof value);
        if (!std::isfinite(value))
            return 0.0;
        return std::clamp(static_cast<double>(value), -1.0, 1.0);
    }
    switch (sound.BitsPerSample) {
    case 8:
        return (static_cast<uint8_t>(*at) - 128) / 128.0;
    case 16:
        return qFromLittleEndian<qint16>(at) / 32768.0;
    case 24: {
        const auto* b = reinterpret_cast<const uint8_t*>(at);
        int32_t v = b[0] | (b[1] << 8) | (b[2] << 16);
        if (v & 0x800000)
            v -= 0x1000000;
        return v / 8388608.0;
    }
    default:
        return qFromLittleEndian<qint32>(at) / 2147483648.0;
    }
}

int16_t ToInt16(double value)
{
    return static_cast<int16_t>(std::clamp(std::lround(value * 32768.0), -32768L, 32767L));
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
    while (at + 8 <= size) {
        const char* id = bytes + at;
        const uint32_t chunkSize = Read32(bytes + at + 4);
        const qsizetype bodyAt = at + 8;
        const qsizetype available = std::min<qsizetype>(chunkSize, size - bodyAt);
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (!ReadFormatChunk(bytes + bodyAt, static_cast<uint32_t>(available), sound))
                return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // The format comes first in every valid file; data before it cannot be read.
            if (!haveFormat)
                return std::nullopt;
            const qsizetype whole = available - available % sound.BytesPerFrame();
            sound.Samples = image.mid(bodyAt, whole);
            return sound;
        }
        // Chunks are padded to an even length.
        at = bodyAt + static_cast<qsizetype>(chunkSize) + (chunkSize & 1);
    }
    return std::nullopt;
}

QByteArray ToPlaybackSamples(const WaveSound& sound)
{
    const uint32_t inFrames = sound.FrameCount();
    if (inFrames == 0 || sound.SampleRate <= 0)
        return QByteArray();

    // Mixed down to one channel first, at the original rate.
    std::vector<double> mono(inFrames);
    const int frameBytes = sound.BytesPerFrame();
    const int sampleBytes = sound.BitsPerSample / 8;
    const char* data = sound.Samples.constData();
    for (uint32_t frame = 0; frame < inFrames; ++frame) {
        const char* at = data + static_cast<qsizetype>(frame) * frameBytes;
        double sum = 0.0;
        for (int channel = 0; channel < sound.Channels; ++channel)
            sum += SampleValue(sound, at + channel * sampleBytes);
        mono[frame] = sum / sound.Channels;
    }

    const uint64_t outFrames =
        (static_cast<uint64_t>(inFrames) * kPlaybackRate + sound.SampleRate / 2) / sound.SampleRate;
    QByteArray out(static_cast<qsizetype>(outFrames * kPlaybackBytesPerFrame), Qt::Uninitialized);
    char* write = out.data();
    for (uint64_t frame = 0; frame < outFrames; ++frame) {
        // Exact integer position in the input: whole frames and a remainder.
        const uint64_t scaled = frame * static_cast<uint64_t>(sound.SampleRate);
        const uint64_t index = scaled / kPlaybackRate;
        const double fraction = static_cast<double>(scaled % kPlaybackRate) / kPlaybackRate;
        const double left = mono[std::min<uint64_t>(index, inFrames - 1)];
        const double right = mono[std::min<uint64_t>(index + 1, inFrames - 1)];
        qToLittleEndian<qint16>(ToInt16(left + (right - left) * fraction), write + frame * kPlaybackBytesPerFrame);
    }
    return out;
}
