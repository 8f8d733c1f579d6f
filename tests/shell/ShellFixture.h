// A program folder in a temporary directory, with the settings and pictures a
// test asks for, and a main window created in it. Error boxes are recorded,
// message boxes are answered by the test.
#pragma once

#include "shell/ZVRK.h"

#include <QTemporaryDir>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString ProgramDir() const { return dir_.path() + QLatin1Char('/'); }
    void WriteSettingsFile(const QString& text);
    // A JPEG of the given size in the picture folder.
    void AddPicture(const QString& name, int width, int height);
    void AddFile(const QString& relativePath, const QByteArray& bytes);
    QByteArray ReadFile(const QString& relativePath) const;

    TZVRKFm& CreateWindow();
    void DestroyWindow() { window_.reset(); }

    QTemporaryDir dir_;
    std::unique_ptr<TZVRKFm> window_;
    QStringList errors_;
};
