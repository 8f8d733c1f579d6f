#include "ResourceSource.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString StringsSection = QStringLiteral("Strings");

QByteArray BuiltInBytes()
{
    QFile file(QStringLiteral(":/lang/Czech.ini"));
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

ResourceSource::ResourceSource() : file_(IniFile::FromBytes(BuiltInBytes())) {}

ResourceSource& ResourceSource::Current()
{
    static ResourceSource source;
    return source;
}

void ResourceSource::UseBuiltIn()
{
    file_ = IniFile::FromBytes(BuiltInBytes());
    modulePath_.clear();
}

bool ResourceSource::UseModule(const QString& path)
{
    QFile module(path);
    if (QFileInfo(path).isDir() || !module.open(QIODevice::ReadOnly))
        return false;
    file_ = IniFile::FromBytes(module.readAll());
    modulePath_ = QFileInfo(path).absoluteFilePath();
    return true;
}

QString ResourceSource::Text(int id) const
{
    QString text = UnescapeResourceText(file_.ReadString(StringsSection, QString::number(id), QString()));
    if (text.size() > MaxTextLength) {
        text.truncate(MaxTextLength);
        // Never leave half of a surrogate pair at the cut.
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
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
