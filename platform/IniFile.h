// A Windows profile (INI) text file: case-insensitive sections and keys,
// profile-style integer parsing, and writes that keep every untouched line.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

using IniKeyValues = QList<QPair<QString, QString>>;

class IniFile {
public:
    // Reads the file at path now. A missing or unreadable file reads as empty;
    // an unreadable one, or anything that is not a regular file, is never
    // overwritten (Save raises instead).
    explicit IniFile(const QString& path);

    // A read-only file held in memory (built-in resources, language modules).
    static IniFile FromBytes(const QByteArray& bytes);

    const QString& Path() const { return path_; }
    bool IsReadOnly() const { return readOnly_; }

    bool SectionExists(const QString& section) const;

    // The value of the first matching key of the first matching section,
    // blanks around it removed; defaultValue when there is none.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;

    // Decimal with an optional sign, or hexadecimal after "$", "0x" or "0X"
    // using all 32 bits (top bit set gives a negative value). An empty value,
    // one out of 32 bits or one that does not convert as a whole gives defaultValue.
    int32_t ReadInteger(const QString& section, const QString& key, int32_t defaultValue) const;

    // An integer with the default 0 or 1; any non-zero number is true.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // Key names of a section in file order, without comments; a repeated key
    // is listed again (only its first occurrence is read).
    QStringList SectionKeys(const QString& section) const;

    // Keys with their trimmed values, in file order.
    IniKeyValues SectionValues(const QString& section) const;

    // Change the document in memory: an existing key keeps its place, a new
    // key goes after the last key of its section, a new section at the end.
    // Nothing reaches the disk until Save.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int32_t value);

    // Replaces the file on disk in one step (temporary file, sync, rename),
    // lines ending in LF. Raises PlatformError("Unable to write to <full path>")
    // on any failure, and then the file on disk is exactly as it was. A file
    // whose owner-write permission is off counts as read-only and is refused.
    void Save() const;

    // The whole document as it would be saved.
    QByteArray ToBytes() const;

private:
    IniFile() = default;
    void Parse(const QByteArray& bytes);
    // Index of the header line of the first matching section, or -1.
    int FindSection(const QString& section) const;
    // Index of the first matching key line inside the section, or -1.
    int FindKey(int sectionLine, const QString& key) const;
    // One past the last line of the section that starts at sectionLine.
    int SectionEnd(int sectionLine) const;
    const QByteArray* FindValue(const QString& section, const QString& key) const;

    QString path_;
    bool readOnly_ = false;
    bool unreadable_ = false;
    bool hadBom_ = false;
    // Raw lines without their line ends, so untouched lines are written back
    // byte for byte even when they are not valid UTF-8.
    std::vector<QByteArray> lines_;
};

// The integer conversion of ReadInteger, for callers that hold a value text.
bool ParseProfileInteger(const QString& text, int32_t& value);
