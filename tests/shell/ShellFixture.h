// A program folder in a temporary directory, with the settings and pictures a
// test asks for, and the program's forms (main window, session, options
// dialog) created in it. Error boxes are recorded,
// message boxes are answered by the test.
#pragma once

#include "ModalBoxDriver.h"
#include "shell/widgets/NejlepsiCasy.h"
#include "shell/widgets/ProgramForms.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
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
    // The picture file `name` of the picture folder and the embedded picture
    // `name` ("ZVRK0017"), each decoded as the program decodes it.
    QImage PictureFile(const QString& name) const;
    static QImage EmbeddedPicture(const QString& name);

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

// Gives `command` as the player does and runs `look` on the dialog of type
// Dialog that it shows modally, then closes the dialog with Escape. The test
// fails when no such dialog opened.
template <class Dialog> void WhileOpen(QAction& command, const std::function<void(Dialog&)>& look)
{
    const auto give = [&] { command.trigger(); };
    const auto lookAndClose = [&](Dialog& dialog) {
        look(dialog);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &escape);
    };
    ASSERT_TRUE(OpenAndAnswer<Dialog>(give, lookAndClose)) << Dialog::staticMetaObject.className() << " did not open";
}

// The position of the checked item of the window's language menu, as the
// player sees it: -1 when none is checked, -2 when more than one is.
int CheckedLanguage(const TZVRKFm& window);

// The row of the best-times table whose density carries the star of a record
// just set, as the player sees it; -1 when none does.
int StarredRow(const TNejlepsiCasyFm& window);
