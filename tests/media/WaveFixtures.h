// Small WAVE images made in memory for the sound tests.
#pragma once

#include "media/SoundBank.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

struct WaveLayout {
    int rate = 44100;
    int channels = 1;
    int bits = 16;
    uint16_t formatTag = 1; // 1 PCM, 3 float, 0xFFFE extensible
};

// A RIFF WAVE image of `layout` whose data chunk holds `data` as it is.
QByteArray MakeWaveImage(const WaveLayout& layout, const QByteArray& data);

// 16-bit samples, interleaved, as the bytes of a data chunk.
QByteArray Int16Samples(const std::vector<int16_t>& samples);

// A mono 16-bit 44100 Hz sine of `ms` milliseconds at `hz` and `amplitude` (0..32767).
QByteArray ToneWave(int hz, int ms, int amplitude);

// A bank of exactly these sounds, name to whole WAVE image; an image that is
// no WAVE counts as missing, as in the program's own bank.
SoundBank BankOf(const QHash<QString, QByteArray>& images);
