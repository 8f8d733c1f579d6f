// WAVE images for the sound tests, written byte by byte.
#include "WaveFixtures.h"

#include <QtEndian>

#include <cmath>

namespace {

// Numbers go out low byte first on any host. The count is passed to append because the bytes often
// hold zeros, at which a plain C string would end.
void Put32(QByteArray& out, uint32_t v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.append(b, 4);
}

void Put16(QByteArray& out, uint16_t v)
{
    char b[2];
    qToLittleEndian<quint16>(v, b);
    out.append(b, 2);
}

} // namespace

QByteArray MakeWaveImage(const WaveLayout& layout, const QByteArray& data)
{
    QByteArray format;
    // Bytes in one frame of all channels: stereo 16 bit gives 2 * 16 / 8 = 4. The byte rate below
    // is this times the rate, so the default layout writes 44100 * 2 = 88200.
    const uint16_t blockAlign = static_cast<uint16_t>(layout.channels * layout.bits / 8);
    Put16(format, layout.formatTag);
    Put16(format, static_cast<uint16_t>(layout.channels));
    Put32(format, static_cast<uint32_t>(layout.rate));
    Put32(format, static_cast<uint32_t>(layout.rate) * blockAlign);
    Put16(format, blockAlign);
    Put16(format, static_cast<uint16_t>(layout.bits));
    // The extension makes the format chunk 40 bytes instead of 16, so the data then begins at byte
    // 68 of the image rather than at 44.
    if (layout.formatTag == 0xFFFE) {
        Put16(format, 22); // size of the extension
        Put16(format, static_cast<uint16_t>(layout.bits));
        Put32(format, 0); // channel mask
        Put16(format, 1); // sub-format: PCM, then the rest of the GUID
        format.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    QByteArray image("RIFF");
    // This size leaves out the eight bytes up to its own end. Three mono 16-bit samples give 4 + 8
    // + 16 + 8 + 6 = 42 in an image of 50 bytes.
    Put32(image, static_cast<uint32_t>(4 + 8 + format.size() + 8 + data.size()));
    image.append("WAVEfmt ");
    Put32(image, static_cast<uint32_t>(format.size()));
    image.append(format);
    image.append("data");
    Put32(image, static_cast<uint32_t>(data.size()));
    image.append(data);
    return image;
}

QByteArray Int16Samples(const std::vector<int16_t>& samples)
{
    QByteArray out;
    for (int16_t s : samples)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

QByteArray ToneWave(int hz, int ms, int amplitude)
{
    // Integer division drops a partial frame: 5 ms gives 220 frames, not 220.5.
    const int frames = 44100 * ms / 1000;
    std::vector<int16_t> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / 44100.0)));
    return MakeWaveImage(WaveLayout{}, Int16Samples(samples));
}

SoundBank BankOf(const QHash<QString, QByteArray>& images)
{
    // The lambda holds its own copy of the hash, so it doesn't depend on the caller's. A name that
    // isn't in it yields an empty array.
    return SoundBank(images.keys(), [images](const QString& name) { return images.value(name); });
}
