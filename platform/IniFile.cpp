#include "IniFile.h"

#include "PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

enum class LineKind { Other, Section, Comment, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;     // section or key name
    QByteArray value; // trimmed raw value of a key line
};

ParsedLine ParseLine(const QByteArray& raw)
{
    ParsedLine parsed;
    const QByteArray line = raw.trimmed();
    if (line.startsWith('[')) {
        int close = line.indexOf(']');
        if (close < 0)
            close = line.size();
        parsed.kind = LineKind::Section;
        parsed.name = QString::fromUtf8(line.mid(1, close - 1)).trimmed();
        return parsed;
    }
    if (line.startsWith(';') || line.startsWith('#')) {
        parsed.kind = LineKind::Comment;
        return parsed;
    }
    const int equals = line.indexOf('=');
    if (equals <= 0)
        return parsed;
    parsed.name = QString::fromUtf8(line.left(equals)).trimmed();
    if (parsed.name.isEmpty())
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.value = line.mid(equals + 1).trimmed();
    return parsed;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

QByteArray KeyLine(const QString& key, const QString& value)
{
    return (key + QLatin1Char('=') + value).toUtf8();
}

} // namespace

bool ParseProfileInteger(const QString& text, int32_t& value)
{
    QStringView digits(text);
    const bool hex = digits.startsWith(QLatin1Char('$'))
        || digits.startsWith(QLatin1String("0x")) || digits.startsWith(QLatin1String("0X"));
    if (hex) {
        digits = digits.mid(digits.startsWith(QLatin1Char('$')) ? 1 : 2);
        if (digits.isEmpty())
            return false;
        uint64_t result = 0;
        for (QChar c : digits) {
            const int d = HexDigit(c);
            if (d < 0)
                return false;
            result = result * 16 + static_cast<uint64_t>(d);
            if (result > 0xFFFFFFFFull)
                return false;
        }
        // All 32 bits are the value's: the top bit makes it negative.
        value = static_cast<int32_t>(static_cast<uint32_t>(result));
        return true;
    }
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.front() == QLatin1Char('-');
        digits = digits.mid(1);
    }
    if (digits.isEmpty())
        return false;
    const uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
    uint64_t result = 0;
    for (QChar c : digits) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
        result = result * 10 + (c.unicode() - '0');
        if (result > limit)
            return false;
    }
    value = negative ? static_cast<int32_t>(-static_cast<int64_t>(result)) : static_cast<int32_t>(result);
    return true;
}

IniFile::IniFile(const QString& path) : path_(path)
{
    QFile file(path);
    if (!file.exists())
        return;
    // Only a regular file is opened: opening a named pipe would wait for a
    // writer for ever. Anything else reads as empty and is never replaced.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        unreadable_ = true;
        return;
    }
    Parse(file.readAll());
}

IniFile IniFile::FromBytes(const QByteArray& bytes)
{
    IniFile ini;
    ini.readOnly_ = true;
    ini.Parse(bytes);
    return ini;
}

void IniFile::Parse(const QByteArray& bytes)
{
    QByteArray text = bytes;
    if (text.startsWith(Utf8Bom)) {
        hadBom_ = true;
        text.remove(0, Utf8Bom.size());
    }
    if (text.isEmpty())
        return;
    const QList<QByteArray> lines = text.split('\n');
    // A final line end does not open another line.
    const qsizetype count = lines.back().isEmpty() ? lines.size() - 1 : lines.size();
    lines_.reserve(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        lines_.push_back(line);
    }
}

int IniFile::FindSection(const QString& section) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        const ParsedLine parsed = ParseLine(lines_[i]);
        if (parsed.kind == LineKind::Section && SameName(parsed.name, section))
            return static_cast<int>(i);
    }
    return -1;
}

int IniFile::SectionEnd(int sectionLine) const
{
    size_t i = static_cast<size_t>(sectionLine) + 1;
    while (i < lines_.size() && ParseLine(lines_[i]).kind != LineKind::Section)
        ++i;
    return static_cast<int>(i);
}

int IniFile::FindKey(int sectionLine, const QString& key) const
{
    const int end = SectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        const ParsedLine parsed = ParseLine(lines_[static_cast<size_t>(i)]);
        if (parsed.kind == LineKind::Key && SameName(parsed.name, key))
            return i;
    }
    return -1;
}

bool IniFile::SectionExists(const QString& section) const
{
    return FindSection(section) >= 0;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int sectionLine = FindSection(section);
    if (sectionLine < 0)
        return defaultValue;
    const int keyLine = FindKey(sectionLine, key);
    if (keyLine < 0)
        return defaultValue;
    return QString::fromUtf8(ParseLine(lines_[static_cast<size_t>(keyLine)]).value);
}

int32_t IniFile::ReadInteger(const QString& section, const QString& key, int32_t defaultValue) const
{
    int32_t value = 0;
    return ParseProfileInteger(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QStringList IniFile::SectionKeys(const QString& section) const
{
    QStringList keys;
    for (const auto& pair : SectionValues(section))
        keys << pair.first;
    return keys;
}

IniKeyValues IniFile::SectionValues(const QString& section) const
{
    IniKeyValues values;
    const int sectionLine = FindSection(section);
    if (sectionLine < 0)
        return values;
    const int end = SectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        const ParsedLine parsed = ParseLine(lines_[static_cast<size_t>(i)]);
        if (parsed.kind == LineKind::Key)
            values.append({parsed.name, QString::fromUtf8(parsed.value)});
    }
    return values;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (readOnly_)
        throw PlatformError(QStringLiteral("Unable to write to %1").arg(path_));
    // A line end inside the value would make lines of its own.
    QString safeValue = value;
    safeValue.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));

    const int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        if (!lines_.empty() && !lines_.back().trimmed().isEmpty())
            lines_.push_back(QByteArray());
        lines_.push_back((QLatin1Char('[') + section + QLatin1Char(']')).toUtf8());
        lines_.push_back(KeyLine(key, safeValue));
        return;
    }
    const int keyLine = FindKey(sectionLine, key);
    if (keyLine >= 0) {
        lines_[static_cast<size_t>(keyLine)] = KeyLine(key, safeValue);
        return;
    }
    // After the section's last key, so blank lines and comments that lead
    // into the next section stay in front of it.
    int insertAt = sectionLine + 1;
    const int end = SectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        if (ParseLine(lines_[static_cast<size_t>(i)]).kind == LineKind::Key)
            insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + insertAt, KeyLine(key, safeValue));
}

void IniFile::WriteInteger(const QString& section, const QString& key, int32_t value)
{
    WriteString(section, key, QString::number(value));
}

QByteArray IniFile::ToBytes() const
{
    QByteArray bytes;
    if (hadBom_)
        bytes += Utf8Bom;
    for (const QByteArray& line : lines_) {
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

void IniFile::Save() const
{
    const QString fullPath = QFileInfo(path_).absoluteFilePath();
    const PlatformError failure(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(fullPath)));
    if (readOnly_ || unreadable_ || path_.isEmpty())
        throw failure;
    // The read-only mark of a file is honoured even where the folder would
    // allow replacing it (and for the superuser).
    const QFileInfo info(fullPath);
    if (info.exists() && (info.isDir() || !(info.permissions() & QFileDevice::WriteOwner)))
        throw failure;

    QSaveFile file(fullPath);
    if (!file.open(QIODevice::WriteOnly))
        throw failure;
    const QByteArray bytes = ToBytes();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw failure;
    }
    if (!file.commit())
        throw failure;
}
