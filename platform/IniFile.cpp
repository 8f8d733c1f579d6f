// The profile (INI) file: parsed once into an index, written in one replacement.
#include "platform/IniFile.h"

#include "platform/AtomicFileWriter.h"
#include "platform/PlatformError.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

enum class LineKind { Other, Section, Comment, Key };

// A view into the line it was parsed from: nothing is copied but the name.
struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name; // section or key name
    QByteArrayView value; // trimmed raw value of a key line
};

ParsedLine ParseLine(QByteArrayView raw)
{
    ParsedLine parsed;
    const QByteArrayView line = raw.trimmed();
    if (line.startsWith('[')) {
        qsizetype close = line.indexOf(']');
        if (close < 0)
            close = line.size();
        parsed.kind = LineKind::Section;
        parsed.name = QString::fromUtf8(line.sliced(1, close - 1)).trimmed();
        return parsed;
    }
    if (line.startsWith(';') || line.startsWith('#')) {
        parsed.kind = LineKind::Comment;
        return parsed;
    }
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0)
        return parsed;
    parsed.name = QString::fromUtf8(line.first(equals)).trimmed();
    if (parsed.name.isEmpty())
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.value = line.sliced(equals + 1).trimmed();
    return parsed;
}

// Names compare without regard to letter case; the index holds them folded.
QString NameKey(QString name)
{
    return std::move(name).toCaseFolded();
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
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
    const bool hex = digits.startsWith(QLatin1Char('$')) || digits.startsWith(QLatin1String("0x"))
        || digits.startsWith(QLatin1String("0X"));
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

IniFile::IniFile(const QString& path, ValueQuotes quotes, int64_t sizeLimit)
    : path_(path)
    , sizeLimit_(sizeLimit)
    , stripQuotes_(quotes == ValueQuotes::Stripped)
{
    // Only a regular file is read (opening a named pipe would wait for a
    // writer for ever); anything else that is there reads as empty and is
    // never replaced. The size is known before a byte is read, so a huge
    // file costs nothing.
    const FileRead read = ReadRegularFile(path, sizeLimit_ > 0 ? sizeLimit_ : INT64_MAX - 1);
    switch (read.Outcome) {
    case FileReadOutcome::Missing:
        return;
    case FileReadOutcome::TooLarge:
        tooLarge_ = true;
        return;
    case FileReadOutcome::NotRegular:
        unreadable_ = true;
        unreadableReason_ = FailureReason{FailureKind::NotRegularFile};
        return;
    case FileReadOutcome::Failed:
        unreadable_ = true;
        if (read.SystemError != 0)
            unreadableReason_ = FailureReason::FromErrno(read.SystemError);
        return;
    case FileReadOutcome::Read:
        break;
    }
    const QByteArray& bytes = read.Bytes;
    Parse(bytes);
}

IniFile IniFile::FromBytes(const QByteArray& bytes, ValueQuotes quotes)
{
    IniFile ini;
    ini.readOnly_ = true;
    ini.stripQuotes_ = quotes == ValueQuotes::Stripped;
    ini.Parse(bytes);
    return ini;
}

void IniFile::Parse(const QByteArray& bytes)
{
    QByteArrayView text(bytes);
    if (text.startsWith(QByteArrayView(Utf8Bom))) {
        hadBom_ = true;
        text = text.sliced(Utf8Bom.size());
    }
    // The first line's end stands for the file's: a hand-edited file keeps
    // its CR LF lines however a later editor mixed them.
    const qsizetype firstEnd = text.indexOf('\n');
    if (firstEnd > 0 && text.at(firstEnd - 1) == '\r')
        lineEnd_ = "\r\n";

    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        // A final line end does not open another line.
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        start = next;

        ParsedLine parsed = ParseLine(line);
        // Only the first section of a name, and the first key of a name in
        // it, is ever read or written.
        if (parsed.kind == LineKind::Section) {
            sections_.emplace_back();
            const QString name = NameKey(std::move(parsed.name));
            if (!sectionIndex_.contains(name))
                sectionIndex_.insert(name, sections_.size() - 1);
        }
        Section& section = sections_.back();
        section.lines.push_back(line.toByteArray());
        // Keys before any section belong to none and are never read.
        if (parsed.kind == LineKind::Key && sections_.size() > 1) {
            const int lineIndex = static_cast<int>(section.lines.size() - 1);
            const QString name = NameKey(std::move(parsed.name));
            if (!section.keyLines.contains(name))
                section.keyLines.insert(name, lineIndex);
            section.lastKeyLine = lineIndex;
        }
    }
}

const IniFile::Section* IniFile::FindSection(const QString& name) const
{
    const auto found = sectionIndex_.constFind(NameKey(name));
    return found == sectionIndex_.constEnd() ? nullptr : &sections_[*found];
}

QString IniFile::ValueText(QByteArrayView value) const
{
    if (stripQuotes_ && value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return QString::fromUtf8(value);
}

bool IniFile::SectionExists(const QString& section) const
{
    return FindSection(section) != nullptr;
}

bool IniFile::HasKey(const QString& section, const QString& key) const
{
    const Section* found = FindSection(section);
    return found && found->keyLines.contains(NameKey(key));
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Section* found = FindSection(section);
    if (!found)
        return defaultValue;
    const auto keyLine = found->keyLines.constFind(NameKey(key));
    if (keyLine == found->keyLines.constEnd())
        return defaultValue;
    return ValueText(ParseLine(found->lines[static_cast<size_t>(*keyLine)]).value);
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
    const Section* found = FindSection(section);
    if (!found)
        return values;
    for (size_t i = 1; i < found->lines.size(); ++i) {
        const ParsedLine parsed = ParseLine(found->lines[i]);
        if (parsed.kind == LineKind::Key)
            values.append({parsed.name, ValueText(parsed.value)});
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
    const QByteArray line = KeyLine(key, safeValue);

    const auto foundSection = sectionIndex_.constFind(NameKey(section));
    if (foundSection == sectionIndex_.constEnd()) {
        std::vector<QByteArray>& lastLines = sections_.back().lines;
        if (!lastLines.empty() && !lastLines.back().trimmed().isEmpty())
            lastLines.emplace_back();
        Section added;
        added.lines = {(QLatin1Char('[') + section + QLatin1Char(']')).toUtf8(), line};
        added.keyLines.insert(NameKey(key), 1);
        added.lastKeyLine = 1;
        sections_.push_back(std::move(added));
        sectionIndex_.insert(NameKey(section), sections_.size() - 1);
        return;
    }
    Section& target = sections_[*foundSection];
    const auto keyLine = target.keyLines.constFind(NameKey(key));
    if (keyLine != target.keyLines.constEnd()) {
        // The key keeps the name as the file spells it, as the profile
        // functions keep it: "language=0" stays "language".
        QByteArray& stored = target.lines[static_cast<size_t>(*keyLine)];
        stored = KeyLine(ParseLine(stored).name, safeValue);
        return;
    }
    // After the section's last key, so blank lines and comments that lead
    // into the next section stay in front of it. Every indexed key lies at or
    // before that line, so no index moves.
    const int insertAt = target.lastKeyLine + 1;
    target.lines.insert(target.lines.begin() + insertAt, line);
    target.keyLines.insert(NameKey(key), insertAt);
    target.lastKeyLine = insertAt;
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
    for (const Section& section : sections_) {
        for (const QByteArray& line : section.lines) {
            bytes += line;
            bytes += lineEnd_;
        }
    }
    return bytes;
}

void IniFile::Save() const
{
    AtomicFileWriter writer(path_);
    const QString failure = QStringLiteral("Unable to write to %1").arg(writer.FullPath());
    if (tooLarge_) {
        FailureReason tooLarge{FailureKind::FileTooLarge};
        tooLarge.Bound = sizeLimit_;
        throw PlatformError(failure, tooLarge);
    }
    if (readOnly_ || path_.isEmpty())
        throw PlatformError(failure);
    // The writer knows why it refuses (a folder in the way, a read-only
    // file); an unreadable file is refused for the reason it could not be read.
    if (!writer.Open())
        throw PlatformError(failure, writer.Reason());
    if (unreadable_)
        throw PlatformError(failure, unreadableReason_);
    writer.Commit(ToBytes());
}
