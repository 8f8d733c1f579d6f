// Folder listing by name extension, in the order the directory yields it.
#include "media/ListFiles.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {

// Only a-z change: a locale-aware upper-case would let "ı" or "ß" match.
QString AsciiUpper(QString text)
{
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

QString ExtensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

QStringList ListFiles(const QString& folder, const QStringList& extensions)
{
    QStringList names;
    if (!QFileInfo(folder).isDir())
        return names;

    QStringList wanted;
    for (const QString& extension : extensions)
        wanted.append(AsciiUpper(extension));

    // The iterator walks readdir order without sorting, which is the
    // "order of the folder search" the catalogue keeps.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        if (wanted.contains(AsciiUpper(ExtensionOf(name))))
            names.append(name);
    }
    return names;
}
