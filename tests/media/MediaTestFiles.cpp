// File helpers for the media tests.
#include "MediaTestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

// Writes and reads whole files, reporting errors as test failures; a failed ASSERT leaves just the
// helper, and the calling test runs on.
void WriteTestFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadTestFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}
