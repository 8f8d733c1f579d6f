// Folder listing by name extension, in the order the directory yields it.
#include "media/ListFiles.h"

#include "media/FileNameBytes.h"

#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Only a-z change: a locale-aware upper-case would let "ı" or "ß" match.
QByteArray AsciiUpper(QByteArray text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return text;
}

// The bytes from the last "." on. A "." byte is never part of a longer
// UTF-8 sequence, so this is the extension of the decoded name too.
QByteArray ExtensionOf(const QByteArray& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? QByteArray() : name.mid(dot);
}

bool IsFolder(const QByteArray& path)
{
    struct stat status;
    return stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

} // namespace

QStringList ListFiles(const QString& folder, const QStringList& extensions)
{
    QStringList names;
    const QByteArray folderBytes = FileNameToBytes(folder);
    if (!IsFolder(folderBytes))
        return names;

    QList<QByteArray> wanted;
    for (const QString& extension : extensions)
        wanted.append(AsciiUpper(FileNameToBytes(extension)));

    // readdir itself, unsorted, is the "order of the folder search" the
    // catalogue keeps; and it gives every name as bytes, so a name that is
    // not UTF-8 is listed too (Qt's own iterator leaves such names out).
    const std::unique_ptr<DIR, FolderCloser> entries(opendir(folderBytes.constData()));
    if (!entries)
        return names;
    while (const dirent* entry = readdir(entries.get())) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (wanted.contains(AsciiUpper(ExtensionOf(name))))
            names.append(FileNameFromBytes(name));
    }
    return names;
}
