// A Windows profile (INI) text file: case-insensitive sections and keys,
// profile-style integer parsing, and writes that keep every untouched line.
#pragma once

#include "platform/FailureReason.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

using IniKeyValues = QList<QPair<QString, QString>>;

// Whether a value's one pair of matching surrounding quotes (single or
// double) is part of it. The Windows profile functions drop them, so a
// hand-edited N="7" is 7; captions in form definitions may start and end
// with a quote of their own and keep them.
enum class ValueQuotes { Kept, Stripped };

class IniFile {
public:
    // Reads the file at path now, once: the sections and keys are indexed for
    // every later read and write. A missing or unreadable file reads as empty;
    // an unreadable one, or anything that is not a regular file, is never
    // overwritten (Save raises instead). With a sizeLimit above 0, a larger
    // file is not even read (its size is checked first): it reads as empty
    // and Save refuses to replace it.
    explicit IniFile(const QString& path, ValueQuotes quotes = ValueQuotes::Kept, int64_t sizeLimit = 0);

    // A read-only file held in memory (built-in resources, language modules).
    static IniFile FromBytes(const QByteArray& bytes, ValueQuotes quotes = ValueQuotes::Kept);

    const QString& Path() const { return path_; }
    // False when a file is there but was not read: over the size limit, not
    // a regular file, or an error while reading it. A missing file was read
    // (as empty).
    bool WasRead() const { return !unreadable_ && !tooLarge_; }

    bool SectionExists(const QString& section) const;

    // Whether the section has the key, with any value (an empty one too).
    bool HasKey(const QString& section, const QString& key) const;

    // The value of the first matching key of the first matching section,
    // blanks around it removed (then the quotes, when so read); defaultValue
    // when there is none.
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

    // Keys with their values as ReadString gives them, in file order.
    IniKeyValues SectionValues(const QString& section) const;

    // Change the document in memory: an existing key keeps its place, a new
    // key goes after the last key of its section, a new section at the end.
    // Nothing reaches the disk until Save.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int32_t value);

    // Replaces the file on disk in one step (temporary file, flush, sync,
    // rename). Every line ends as the file's first line did (a new file, or
    // one without a line end: LF). Raises PlatformError("Unable to write to
    // <full path>") on any failure, a full disk included, and then the file
    // on disk is exactly as it was. A file whose owner-write permission is
    // off counts as read-only and is refused; so is one over the size limit,
    // with a message that says so.
    void Save() const;

private:
    // A section with its lines, and where its keys are. Lines are kept raw,
    // without their line ends, so untouched lines are written back byte for
    // byte even when they are not valid UTF-8.
    struct Section {
        std::vector<QByteArray> lines; // the header first, except in the lines before any section
        QHash<QString, int> keyLines; // case-folded key name -> line of its first occurrence
        int lastKeyLine = 0; // a new key goes after it (after the header when 0)
    };

    IniFile() = default;
    void Parse(const QByteArray& bytes);
    // The whole document as Save writes it.
    QByteArray ToBytes() const;
    // The first section of that name, or nullptr.
    const Section* FindSection(const QString& name) const;
    // A key line's trimmed value as the reader sees it (quotes per the option).
    QString ValueText(QByteArrayView value) const;

    QString path_;
    bool readOnly_ = false;
    bool unreadable_ = false;
    FailureReason unreadableReason_; // why it could not be read
    bool tooLarge_ = false;
    int64_t sizeLimit_ = 0;
    bool stripQuotes_ = false;
    bool hadBom_ = false;
    QByteArray lineEnd_ = "\n";
    // sections_[0] holds the lines before the first section header.
    std::vector<Section> sections_{1};
    QHash<QString, size_t> sectionIndex_; // case-folded name -> first section of that name
};

// The integer conversion of ReadInteger, for callers that hold a value text.
bool ParseProfileInteger(const QString& text, int32_t& value);
