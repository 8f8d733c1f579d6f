// Small file helpers for the media tests: writing fixtures into a folder.
#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path`, failing the current test on error.
void WriteTestFile(const QString& path, const QByteArray& bytes = QByteArray());
QByteArray ReadTestFile(const QString& path);
