// A source of form definitions and texts: built in, or one language module.
#include "platform/ResourceSource.h"

#include "platform/RegularFile.h"

#include "platform/PlatformError.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

const QString StringsSection = QStringLiteral("Strings");
const QString BuiltInPath = QStringLiteral(":/lang/Czech.ini");

QByteArray BuiltInBytes()
{
    QFile file(BuiltInPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString UnescapeResourceText(const QString& raw)
{
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar next = raw[i + 1];
            if (next == QLatin1Char('r')) {
                text += QChar(13);
                ++i;
                continue;
            }
            if (next == QLatin1Char('\\')) {
                text += QLatin1Char('\\');
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

ResourceSource::ResourceSource()
    : file_(IniFile::FromBytes(QByteArray()))
{
    UseBuiltIn();
}

void ResourceSource::Load(const IniFile& file, const QString& modulePath, bool keepTexts)
{
    file_ = file;
    modulePath_ = modulePath;
    if (!keepTexts)
        strings_.clear();
    // The first of repeated identifiers wins, as in any section. An empty
    // text counts as missing: a module cut short after an "=" would
    // otherwise blank a button.
    QSet<QString> seen;
    for (const auto& pair : file_.SectionValues(StringsSection)) {
        if (seen.contains(pair.first))
            continue;
        seen.insert(pair.first);
        if (!pair.second.isEmpty())
            strings_.insert(pair.first, UnescapeResourceText(pair.second));
    }
}

void ResourceSource::UseBuiltIn()
{
    Load(IniFile::FromBytes(BuiltInBytes()), QString(), false);
}

bool ResourceSource::UseModule(const QString& path)
{
    // A folder, a named pipe (whose opening would wait for a writer) or a
    // device is no module; a file over the bound is refused unread.
    const FileRead read = ReadRegularFile(path, MaxModuleBytes);
    if (read.Outcome == FileReadOutcome::TooLarge) {
        const QString text = QStringLiteral("Language module \"%1\" is larger than %2 KiB");
        throw PlatformError(text.arg(QFileInfo(path).absoluteFilePath()).arg(MaxModuleBytes / 1024));
    }
    if (read.Outcome != FileReadOutcome::Read)
        return false;
    Load(IniFile::FromBytes(read.Bytes), QFileInfo(path).absoluteFilePath(), true);
    return true;
}

QString ResourceSource::Name() const
{
    return IsBuiltIn() ? BuiltInPath : modulePath_;
}

QString ResourceSource::Text(int id) const
{
    QString text = strings_.value(QString::number(id));
    if (text.size() > MaxTextLength) {
        text.truncate(MaxTextLength);
        // Never leave half of a surrogate pair at the cut.
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

QString ResourceSource::OwnText(int id) const
{
    if (file_.ReadString(StringsSection, QString::number(id), QString()).isEmpty())
        return QString();
    return Text(id);
}

IniKeyValues ResourceSource::FormSection(const QString& formClass) const
{
    IniKeyValues values = file_.SectionValues(formClass);
    for (auto& pair : values)
        pair.second = UnescapeResourceText(pair.second);
    return values;
}

bool ResourceSource::HasFormSection(const QString& formClass) const
{
    return file_.SectionExists(formClass);
}
