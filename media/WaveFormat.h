// Reads RIFF WAVE images and brings their samples to the one layout the sound
// output plays, so a sound made at another rate or layout is still heard.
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
    QByteArray Samples; // the data chunk cut to whole frames, interleaved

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

// The layout every sound is played in: 44100 frames a second, one channel,
// signed 16-bit little-endian samples. Sound servers resample anything else
// themselves, but Qt's sink through PulseAudio stays silent at 22050 Hz.
constexpr int kPlaybackRate = 44100;
constexpr int kPlaybackChannels = 1;
constexpr int kPlaybackBytesPerFrame = 2;

// The sound's samples in the playback layout: channels averaged, samples
// scaled to 16 bits, the rate changed by linear interpolation. The result
// plays as long as the original, to the nearest output frame.
QByteArray ToPlaybackSamples(const WaveSound& sound);
