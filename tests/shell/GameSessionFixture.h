// A game session without a window: a program folder with one picture, a
// window port that records what it is told and a clock that moves only when
// a test moves it, so play times are exact.
#pragma once

#include "LanguageSourceFiles.h"

#include "SteppedClock.h"
#include "platform/widgets/ErrorBox.h"
#include "shell/GameSession.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

class RecordingWindow final : public SessionWindow {
public:
    void SetTitle(const QString& text) override { title = text; }
    void SetTimersEnabled(bool enabled) override { timersEnabled = enabled; }
    void SetStatusText(int panel, const QString& text) override { panels[panel] = text; }
    void ShowInformation(const QString& text) override { informations << text; }
    bool AskYesNo(const QString& text) override
    {
        questions << text;
        return true;
    }
    void FitWindowToPicture(QSize size) override
    {
        ++fits;
        fittedTo = size;
    }
    void BlinkWait() override {}
    void SetGameTimerSpeed(int value) override { speed = value; }
    QSize LargestBoardSize() const override { return QSize(800, 600); }
    void BoardChanged(const QRect& area) override { changed |= area; }
    void RecordSet(const PlaySetting& setting) override
    {
        records.push_back(setting);
        boxesBeforeRecord = informations.size();
    }
    void ShowLanguage(int index, const QString& helpFile) override
    {
        languages << index;
        helpFiles << helpFile;
    }
    // The language the menu's check mark shows: the last one the session
    // told; -1 before any.
    int ShownLanguage() const { return languages.isEmpty() ? -1 : languages.last(); }

    QString title;
    bool timersEnabled = false;
    QString panels[3];
    QStringList informations;
    QStringList questions;
    int fits = 0;
    QSize fittedTo;
    int speed = 0;
    QRect changed;
    QList<int> languages;
    // Every record the session told, in order.
    std::vector<PlaySetting> records;
    // How many information boxes had been shown when the last record was told.
    qsizetype boxesBeforeRecord = -1;
    QStringList helpFiles;
};

// Changes the options as the options dialog's "OK" does: every value read
// in one call, `change` made, all applied in one call, the board re-laid when
// relayBoard says so.
inline void ChangeOptions(OptionsTarget& target, const std::function<void(TSettings&)>& change, bool relayBoard = false)
{
    TSettings options = target.Options();
    change(options);
    target.ApplyOptions(options, relayBoard);
}

// A press at pixel (x, y) of the session's board, mapped to its cell as the
// window maps it.
inline void PressAt(GameSession& session, int x, int y)
{
    const CellIndex cell = session.BoardPicture().Geometry().CellAt(x, y);
    session.Engine().ImageMouseDown(cell.Column, cell.Row);
}

class GameSessionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        SetErrorBoxPresenter([this](const QString& message) { errors_ << message; });
        QDir(dir_.path()).mkpath(QStringLiteral("JPEG"));
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(QColor(30, 140, 200));
        ASSERT_TRUE(picture.save(PicturePath(), "JPG", 95));
    }
    void TearDown() override { SetErrorBoxPresenter({}); }

    QString ProgramDir() const { return dir_.path() + QLatin1Char('/'); }
    QString IniPath() const { return ProgramDir() + QStringLiteral("ZVRK.ini"); }
    // The only picture of the folder, 160 x 120.
    QString PicturePath() const { return ProgramDir() + QStringLiteral("JPEG/only.jpg"); }
    // Every file beside the program in the fixture's folder.
    ProgramLocations Here() const { return ProgramLocations::BesideProgram(ProgramDir()); }

    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(ProgramDir() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void WriteIni(const QByteArray& bytes) { Write(QStringLiteral("ZVRK.ini"), bytes); }
    QByteArray Read(const QString& name) const
    {
        QFile file(ProgramDir() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray IniBytes() const { return Read(QStringLiteral("ZVRK.ini")); }
    // The English module beside this test binary, which stands for the program.
    void AddEnglishModule()
    {
        Write(QLatin1String(ProgramFileName) + QStringLiteral(".ENU"),
            ReadSourceFile(QStringLiteral("lang/mirvala.ENU")));
    }

    QTemporaryDir dir_;
    QStringList errors_;
    RecordingWindow window_;
    SteppedClock clock_{1000000};
};
