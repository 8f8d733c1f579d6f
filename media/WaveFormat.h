// Reads RIFF WAVE images: the layout of their samples and where they lie,
// without copying them.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// The samples of a WAVE image as its header describes them.
struct WaveSound {
    int SampleRate = 0;
    int Channels = 0;
    int BitsPerSample = 0;
    bool Float = false; // IEEE float samples (32 bit) instead of integers
    // The image the samples lie in, kept alive with them.
    QByteArray Image;
    // The data chunk cut to whole frames, interleaved: a view into Image's
    // bytes, not a copy (so embedded sounds play from the program's own bytes).
    QByteArray Samples;

    int BytesPerFrame() const { return Channels * (BitsPerSample / 8); }
    uint32_t FrameCount() const;
    // How long the sound plays: frames / rate, rounded up to whole milliseconds.
    uint32_t DurationMs() const;
};

// Reads a complete RIFF WAVE image: integer PCM of 8, 16, 24 or 32 bits, or
// 32-bit float, 1 to 8 channels, 1000 to 384000 frames a second, plain or in
// the extensible header. A data chunk that claims more than the image holds
// is cut to what is there. Anything else (not RIFF WAVE, compressed, no
// format or data chunk) gives nothing.
std::optional<WaveSound> ParseWave(const QByteArray& image);
