// Reading a whole file that must be a regular file, with a size bound: the
// one guard every reader of files beside the program goes through.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

enum class FileReadOutcome {
    Read, // Bytes holds the whole file
    Missing, // no such file
    NotRegular, // a folder, a named pipe, a device, ...
    TooLarge, // larger than the bound, checked before a byte is read
    Failed, // it could not be opened or read; Reason says why
};

struct FileRead {
    FileReadOutcome Outcome = FileReadOutcome::Failed;
    QByteArray Bytes;
    QString Reason; // the system's words for a failure
    int SystemError = 0; // its errno value, when a system call failed
};

// Reads the file at pathBytes (the name's bytes, which need not be UTF-8).
// It is opened without waiting (opening a named pipe for reading would wait
// for a writer for ever) and the open file itself is checked, so nothing can
// be swapped in between. A file that grows past maxBytes while it is read is
// TooLarge too.
FileRead ReadRegularFile(const QByteArray& pathBytes, int64_t maxBytes);
FileRead ReadRegularFile(const QString& path, int64_t maxBytes);
