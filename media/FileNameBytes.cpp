// Lossless UTF-8 decoding of file names.
#include "media/FileNameBytes.h"

namespace {

constexpr char16_t kStandInBase = 0xDC00;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at` and its code point, or 0.
int ValidSequence(const unsigned char* bytes, qsizetype size, qsizetype at, char32_t& codePoint)
{
    const unsigned char lead = bytes[at];
    int length;
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (size - at < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(bytes[at + i]))
            return 0;
        codePoint = codePoint << 6 | (bytes[at + i] & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallest || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

// A stand-in is a low surrogate of its range on its own: the same value
// after a high surrogate is the second half of a character above U+FFFF.
bool IsByteStandInAt(const QString& name, qsizetype i)
{
    const char16_t c = name.at(i).unicode();
    if (c < kStandInBase + 0x80 || c > kStandInBase + 0xFF)
        return false;
    return i == 0 || !name.at(i - 1).isHighSurrogate();
}

} // namespace

QString FileNameFromBytes(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString name;
    name.reserve(size);
    for (qsizetype at = 0; at < size;) {
        if (data[at] < 0x80) {
            name += QChar(data[at++]);
            continue;
        }
        char32_t codePoint = 0;
        const int length = ValidSequence(data, size, at, codePoint);
        if (length == 0) {
            name += QChar(char16_t(kStandInBase + data[at++]));
            continue;
        }
        name += QString::fromUcs4(&codePoint, 1);
        at += length;
    }
    return name;
}

QByteArray FileNameToBytes(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    // Runs between stand-ins are plain text and encoded in one go.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !IsByteStandInAt(name, i))
            continue;
        bytes += QStringView(name).mid(runStart, i - runStart).toUtf8();
        if (i < name.size())
            bytes += char(name.at(i).unicode() - kStandInBase);
        runStart = i + 1;
    }
    return bytes;
}

QString ShownFileName(const QString& name)
{
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (IsByteStandInAt(name, i))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}
