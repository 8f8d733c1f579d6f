// Folder listing by name extension, in the order the directory yields it.
#include "media/ListFiles.h"

#include "media/FileNameBytes.h"

#include <cerrno>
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

// Whether path is a folder; when something else is there, or the name
// cannot be followed, failure says why.
bool IsFolder(const QByteArray& path, FailureReason& failure)
{
    struct stat status;
    if (stat(path.constData(), &status) != 0) {
        if (errno != ENOENT)
            failure = FailureReason::FromErrno(errno);
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        failure = FailureReason::FromErrno(ENOTDIR);
        return false;
    }
    return true;
}

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

} // namespace

QStringList ListFiles(const QString& folder, const QStringList& extensions)
{
    FailureReason ignored;
    return ListFiles(folder, extensions, ignored);
}

QStringList ListFiles(const QString& folder, const QStringList& extensions, FailureReason& failure)
{
    failure = FailureReason{};
    QStringList names;
    const QByteArray folderBytes = FileNameToBytes(folder);
    if (!IsFolder(folderBytes, failure))
        return names;

    QList<QByteArray> wanted;
    for (const QString& extension : extensions)
        wanted.append(AsciiUpper(FileNameToBytes(extension)));

    // readdir itself, unsorted, is the "order of the folder search" the
    // catalogue keeps; and it gives every name as bytes, so a name that is
    // not UTF-8 is listed too (Qt's own iterator leaves such names out).
    const std::unique_ptr<DIR, FolderCloser> entries(opendir(folderBytes.constData()));
    if (!entries) {
        failure = FailureReason::FromErrno(errno);
        return names;
    }
    while (const dirent* entry = readdir(entries.get())) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (wanted.contains(AsciiUpper(ExtensionOf(name))))
            names.append(FileNameFromBytes(name));
    }
    return names;
}
