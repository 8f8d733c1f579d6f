// A program folder in a temporary directory, with the settings and pictures a
// test asks for, and the program's forms (main window, session, options
// dialog) created in it. Error boxes are recorded,
// message boxes are answered by the test.
#pragma once

#include "shell/widgets/ProgramForms.h"

#include <QStringList>
#include <QTemporaryDir>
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
    // The session and the help of the window CreateWindow made.
    GameSession& Session() { return *forms_.Session; }
    HelpEngine& Help() { return *forms_.Main->findChild<HelpEngine*>(); }
    // The help file the help command shows now, as its window shows it:
    // every language's page of the program folder is written to name its own
    // file, the help is opened, read and closed again. Empty when it shows
    // nothing (no help file set).
    QString ShownHelpFile();
    // The window goes first and writes the settings through the session.
    void DestroyWindow()
    {
        forms_.Main.reset();
        forms_.Session.reset();
    }

    QTemporaryDir dir_;
    ProgramForms forms_;
    QStringList errors_;
};

// The row of the best-times table whose density carries the star of a record
// just set, as the player sees it; -1 when none does.
int StarredRow(const TNejlepsiCasyFm& window);
