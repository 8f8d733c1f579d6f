// Test helper: reads the team's language module and help sources from the
// source tree, so tests check the files that the build installs.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The repository's root folder, with a trailing separator: this header lies
// in tests/shell/.
inline QString RepositoryRoot()
{
    // Given by the build: __FILE__ may be relative (a compiler cache rewrites
    // it), and then the root would depend on the folder a test starts in.
    return QStringLiteral(MIRVALA_SOURCE_DIR "/");
}

// The bytes of a file under the repository root; empty when it cannot be read.
inline QByteArray ReadSourceFile(const QString& relativePath)
{
    QFile file(RepositoryRoot() + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
