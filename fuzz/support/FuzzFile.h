// A scratch file per fuzz process for readers that take a path: each input is
// written there, read through the real path, and left for the next input.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

inline QString FuzzScratchFolder()
{
    // Lives as long as the process; libFuzzer never returns from its loop.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/mirvala-fuzz-XXXXXX"));
    if (!folder.isValid())
        std::abort();
    return folder.path();
}

// Replaces the file at path with exactly bytes; aborts when the scratch
// folder cannot be written, which would make every later input meaningless.
inline void WriteFuzzFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}
