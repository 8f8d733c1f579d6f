/*
 * Keeps a program folder in a temporary directory and runs the program's forms on it. The helpers
 * write settings, pictures and help pages below that directory, and CreateWindow hands it to the
 * forms as the program's folder. Error messages collect in one list from SetUp until TearDown,
 * which destroys the window first.
 */
#include "ShellFixture.h"

#include "media/PictureLoader.h"
#include "platform/widgets/ErrorBox.h"
#include "platform/widgets/HelpEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTableWidget>
#include <QTextBrowser>

void ShellFixture::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    SetErrorBoxPresenter([this](const QString& message) { errors_ << message; });
}

void ShellFixture::TearDown()
{
    // Destroying the window writes its settings into the folder, which must
    // still exist then; an unfinished game asks only when closed, not here.
    DestroyWindow();
    // The presenter holds a pointer to this fixture, so it must not outlive it. It is cleared
    // after the window is gone, so errors from the window's last writes are still recorded.
    SetErrorBoxPresenter({});
}

void ShellFixture::WriteSettingsFile(const QString& text)
{
    AddFile(QStringLiteral("ZVRK.ini"), text.toUtf8());
}

void ShellFixture::AddPicture(const QString& name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(250, 200, 40));
    // The upper left quarter gets another colour, 100 x 75 of a 200 x 150 picture, so a turned or
    // mirrored picture can be told apart.
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(20, 160, 90));
    painter.end();
    QDir(dir_.path()).mkpath(QStringLiteral("JPEG"));
    ASSERT_TRUE(image.save(dir_.path() + QStringLiteral("/JPEG/") + name, "JPG", 95));
}

void ShellFixture::AddFile(const QString& relativePath, const QByteArray& bytes)
{
    const QString path = dir_.path() + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ShellFixture::ReadFile(const QString& relativePath) const
{
    QFile file(dir_.path() + QLatin1Char('/') + relativePath);
    // A file that is missing or cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage ShellFixture::PictureFile(const QString& name) const
{
    return JpegPictureLoader().LoadFile(dir_.path() + QStringLiteral("/JPEG/") + name, QSize());
}

QImage ShellFixture::EmbeddedPicture(const QString& name)
{
    return JpegPictureLoader().LoadEmbedded(name);
}

TZVRKFm& ShellFixture::CreateWindow()
{
    // The old window writes its settings first, so the new forms find them in the folder.
    DestroyWindow();
    forms_ = CreateProgramForms(ProgramLocations::BesideProgram(ProgramDir()));
    return *forms_.Main;
}

int CheckedLanguage(const TZVRKFm& window)
{
    int checked = -1;
    const QList<QAction*> items = window.JazykM->actions();
    // The first checked item stores its index and a second turns that into -2; further ones leave
    // it at -2.
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            checked = checked == -1 ? i : -2;
    return checked;
}

int StarredRow(const TNejlepsiCasyFm& window)
{
    for (int row = 0; row < window.CasyTab->rowCount(); ++row)
        if (window.CasyTab->item(row, TNejlepsiCasyFm::DensityColumn)->text().startsWith(QChar(0x2605)))
            return row;
    return -1;
}

QString ShellFixture::ShownHelpFile()
{
    // Each page's text is its own file name, so the text on show tells which file was opened:
    // "ZVRKENU.hlp" gives the path Help/ZVRKENU.hlp in the program folder.
    for (const char* page : {"ZVRKCSY.hlp", "ZVRKENU.hlp", "ZVRKDEU.hlp"})
        AddFile(QStringLiteral("Help/") + QLatin1String(page), QByteArray("<html><body>") + page + "</body></html>");
    HelpEngine& help = Help();
    if (!help.ShowContents())
        return QString();
    QTextBrowser* window = help.Window();
    const QString shown = window->toPlainText().trimmed();
    window->close();
    QCoreApplication::processEvents();
    return ProgramDir() + QStringLiteral("Help/") + shown;
}
