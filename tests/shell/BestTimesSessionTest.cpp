// Best times in the game session: which finishes set a record, at exactly
// which time, and how the table reaches ZVRK.ini when it is set and at exit.
#include "GameSessionFixture.h"

#include "platform/PlatformError.h"
#include "settings/BestTimesStore.h"

#include <functional>

namespace {

// An hour: slower than any game a test plays.
constexpr const char* SlowRow = "3600000,10,2020-01-01";
// The clock moves by one beat before every beat of the game timer.
constexpr std::uint32_t BeatMs = 500;

class BestTimesSessionTest : public GameSessionFixture {
protected:
    // Hits every lit cell of the 160 x 120 board until it is complete; the
    // beat that follows finishes the game. Returns what that beat returned;
    // beats counts every beat of the game timer.
    std::optional<PlaySetting> PlayToTheEnd(GameSession& session, const std::function<void()>& beforeLastBeat = {})
    {
        return PlayToTheEnd(session, clock_, window_, beforeLastBeat);
    }
    // The same on a clock and a window of the session's own.
    std::optional<PlaySetting> PlayToTheEnd(GameSession& session, SteppedClock& clock, RecordingWindow& window,
        const std::function<void()>& beforeLastBeat = {})
    {
        const Board& board = session.Engine().GameBoard();
        const int n = board.GridSize;
        for (int guard = 0; guard < 10000 && !board.IsComplete(); ++guard) {
            EXPECT_FALSE(Beat(session, clock, window).has_value());
            if (board.CellLit)
                PressAt(session, board.LitCol * 160 / n + 160 / n / 2, board.LitRow * 120 / n + 120 / n / 2);
        }
        EXPECT_TRUE(board.IsComplete());
        if (beforeLastBeat)
            beforeLastBeat();
        return Beat(session, clock, window);
    }
    // A beat of the game timer; the record it set, as the session told the window.
    std::optional<PlaySetting> Beat(GameSession& session, SteppedClock& clock, RecordingWindow& window)
    {
        clock.Advance(BeatMs);
        ++beats;
        const std::size_t told = window.records.size();
        session.Engine().TimerTimer();
        if (window.records.size() == told)
            return std::nullopt;
        return window.records.back();
    }

    int beats = 0;
};

TEST_F(BestTimesSessionTest, FinishesAndTheirDecisions)
{
    struct Case {
        const char* name;
        QByteArray stored; // the N2Speed500 row before the game, or empty
        std::function<void(GameSession&)> beforeLastBeat;
        bool record;
    };
    const Case cases[] = {
        {"first time", "", {}, true},
        {"better than the stored time", SlowRow, {}, true},
        {"no faster than the stored time", "0,100,2020-01-01", {}, false},
        {"density changed and back during play", "",
            [](GameSession& s) {
                s.SetGridSize(3);
                s.SetGridSize(2);
            },
            false},
        {"speed changed during play", "", [](GameSession& s) { s.SetSpeed(440); }, false},
        {"the finishing beat arrives while paused", "", [](GameSession& s) { s.Engine().TogglePause(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray row = c.stored.isEmpty() ? QByteArray() : "N2Speed500=" + c.stored + "\n";
        WriteIni("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n[BestTimes]\n" + row);
        GameSession session(Here(), window_, clock_);
        session.Start();
        const std::optional<BestTime> before = session.BestTimes().Find(PlaySetting{2, 500});
        window_.informations.clear();
        beats = 0;
        // The record takes the calendar's date at the finish; a run across
        // midnight may see either day.
        const QDate dayBefore = QDate::currentDate();

        const std::optional<PlaySetting> record = PlayToTheEnd(session,
            c.beforeLastBeat ? std::function<void()>([&] { c.beforeLastBeat(session); }) : std::function<void()>());
        EXPECT_EQ(session.Engine().State(), TGameState::Hotovo);
        EXPECT_EQ(window_.informations.size(), 1) << "the completion box, as always";
        EXPECT_EQ(record.has_value(), c.record);
        const std::optional<BestTime> after = session.BestTimes().Find(PlaySetting{2, 500});
        if (c.record) {
            EXPECT_EQ(*record, (PlaySetting{2, 500}));
            EXPECT_EQ(window_.boxesBeforeRecord, 1) << "the completion box comes before the record";
            ASSERT_TRUE(after.has_value());
            // The first game began with no time on the clock; a board of four
            // cells, each lit by one beat and hit, then the finishing beat.
            EXPECT_EQ(beats, 5);
            EXPECT_EQ(after->Ms, 5 * BeatMs);
            EXPECT_EQ(after->HitRate, 100);
            EXPECT_TRUE(after->Date == dayBefore || after->Date == QDate::currentDate())
                << qPrintable(after->Date.toString(Qt::ISODate));
        } else {
            EXPECT_EQ(after.has_value(), before.has_value());
            if (after && before) {
                EXPECT_EQ(after->Ms, before->Ms);
            }
        }
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(BestTimesSessionTest, ANewGameWhosePictureFailsLeavesTheWatchOnTheRunningGame)
{
    WriteIni("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n");
    GameSession session(Here(), window_, clock_);
    session.Start();
    // A change of speed during play: this game can set no record.
    session.SetSpeed(440);
    // The only picture cannot be read now: the new game never begins, and
    // the game that runs is still the marked one.
    const QByteArray picture = Read(QStringLiteral("JPEG/only.jpg"));
    Write(QStringLiteral("JPEG/only.jpg"), "not a picture");
    EXPECT_THROW(session.Engine().PrepareBoard(true), PlatformError);
    ASSERT_EQ(session.Engine().State(), TGameState::Hra);
    EXPECT_FALSE(PlayToTheEnd(session).has_value());
    EXPECT_TRUE(session.BestTimes().IsEmpty());

    // The next game that does begin is watched afresh, at the new speed.
    Write(QStringLiteral("JPEG/only.jpg"), picture);
    session.Engine().PrepareBoard(true);
    EXPECT_EQ(PlayToTheEnd(session), (PlaySetting{2, 440}));
}

TEST_F(BestTimesSessionTest, DeveloperKeyNeverSetsARecordAndWritesNothing)
{
    const QByteArray before =
        "[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n[BestTimes]\nN2Speed500=" + QByteArray(SlowRow) + "\n";
    WriteIni(before);
    GameSession session(Here(), window_, clock_);
    session.Start();
    for (int game = 0; game < 3; ++game) { // running, then twice from the finished state
        SCOPED_TRACE(game);
        session.Engine().RevealAll();
        EXPECT_EQ(session.Engine().State(), TGameState::Hotovo);
        EXPECT_EQ(session.BestTimes().Find(PlaySetting{2, 500})->Ms, 3600000u);
    }
    // Even a game nearly played through by hits, then finished by the key.
    session.Engine().PrepareBoard(true);
    session.Engine().TimerTimer();
    session.Engine().RevealAll();
    EXPECT_EQ(session.BestTimes().Find(PlaySetting{2, 500})->Ms, 3600000u);
    EXPECT_EQ(IniBytes(), before);
}

TEST_F(BestTimesSessionTest, ARecordIsWrittenBesideTheOptionsAndAgainAtExit)
{
    const QByteArray options = "; mine\n[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n[Other]\nx=1\n";
    WriteIni(options);
    {
        GameSession session(Here(), window_, clock_);
        session.Start();
        ASSERT_TRUE(PlayToTheEnd(session).has_value());
        session.SaveBestTimes();
        const BestTime kept = *session.BestTimes().Find(PlaySetting{2, 500});
        EXPECT_EQ(IniBytes(), options + "\n[BestTimes]\nN2Speed500=" + BestTimeValue(kept).toLatin1() + "\n");
        session.WriteSettingsAtExit();
        EXPECT_EQ(ReadBestTimes(IniPath()).Find(PlaySetting{2, 500})->Ms, kept.Ms);
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(BestTimesSessionTest, AFailedWriteKeepsTheTableForTheExit)
{
    WriteIni("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n");
    GameSession session(Here(), window_, clock_);
    session.Start();
    ASSERT_TRUE(PlayToTheEnd(session).has_value());
    // A folder where the file should be: the write fails whoever runs it.
    ASSERT_TRUE(QFile::rename(IniPath(), IniPath() + QStringLiteral(".away")));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("ZVRK.ini")));
    try {
        session.SaveBestTimes();
        ADD_FAILURE() << "the write succeeded";
    } catch (const std::exception&) {
    }
    ASSERT_TRUE(QDir(dir_.path()).rmdir(QStringLiteral("ZVRK.ini")));
    ASSERT_TRUE(QFile::rename(IniPath() + QStringLiteral(".away"), IniPath()));
    session.WriteSettingsAtExit();
    EXPECT_TRUE(ReadBestTimes(IniPath()).Find(PlaySetting{2, 500}).has_value());
}

TEST_F(BestTimesSessionTest, HostileSectionStartsAndClearsCleanly)
{
    WriteIni("[Options]\nExternalOnly=1\nLanguage=0\n[BestTimes]\nN2Speed500=-7,x,y\nN3Speed500=12,50,2026-12-16\n"
             "N99Speed1=1,1,2026-12-16\n");
    GameSession session(Here(), window_, clock_);
    session.Start();
    ASSERT_EQ(session.BestTimes().Rows().size(), 1u);
    EXPECT_EQ(session.BestTimes().Rows()[0].Setting, (PlaySetting{3, 500}));
    session.ClearBestTimes();
    EXPECT_TRUE(session.BestTimes().IsEmpty());
    EXPECT_EQ(IniBytes(),
        "[Options]\nExternalOnly=1\nLanguage=0\n[BestTimes]\nN2Speed500=-7,x,y\nN3Speed500=\n"
        "N99Speed1=1,1,2026-12-16\n");
}

// Two copies of the game on one settings file, as two sessions of one
// process: each read the file at its start, before the other's record.
TEST_F(BestTimesSessionTest, TwoCopiesKeepEachOthersRecordsWhicheverExitsLast)
{
    for (const bool firstExitsLast : {false, true}) {
        SCOPED_TRACE(firstExitsLast ? "the first copy exits last" : "the second copy exits last");
        WriteIni("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n");
        RecordingWindow secondWindow;
        SteppedClock secondClock{1000000};
        GameSession first(Here(), window_, clock_);
        GameSession second(Here(), secondWindow, secondClock);
        first.Start();
        second.Start();
        second.SetSpeed(440);
        second.Engine().PrepareBoard(true);

        ASSERT_EQ(PlayToTheEnd(first), (PlaySetting{2, 500}));
        first.SaveBestTimes();
        const std::uint32_t firstMs = first.BestTimes().Find(PlaySetting{2, 500})->Ms;
        ASSERT_EQ(PlayToTheEnd(second, secondClock, secondWindow), (PlaySetting{2, 440}));
        second.SaveBestTimes();

        // The second copy's write kept the first one's row, and shows it.
        BestTimeTable stored = ReadBestTimes(IniPath());
        ASSERT_TRUE(stored.Find(PlaySetting{2, 500}).has_value()) << IniBytes().toStdString();
        EXPECT_EQ(stored.Find(PlaySetting{2, 500})->Ms, firstMs);
        ASSERT_TRUE(stored.Find(PlaySetting{2, 440}).has_value());
        EXPECT_TRUE(second.BestTimes().Find(PlaySetting{2, 500}).has_value());

        GameSession& lastOut = firstExitsLast ? first : second;
        GameSession& firstOut = firstExitsLast ? second : first;
        firstOut.WriteSettingsAtExit();
        lastOut.WriteSettingsAtExit();
        stored = ReadBestTimes(IniPath());
        EXPECT_EQ(stored.Rows().size(), 2u) << IniBytes().toStdString();
        ASSERT_TRUE(stored.Find(PlaySetting{2, 500}).has_value());
        EXPECT_EQ(stored.Find(PlaySetting{2, 500})->Ms, firstMs);
        // The options keys are the last copy's, and nothing else went.
        EXPECT_TRUE(IniBytes().contains(firstExitsLast ? "Speed=500\n" : "Speed=440\n")) << IniBytes().toStdString();
        EXPECT_TRUE(IniBytes().contains("ExternalOnly=1\n"));
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(BestTimesSessionTest, ARecordIsJudgedAgainstTheFilesRow)
{
    WriteIni("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n");
    RecordingWindow secondWindow;
    SteppedClock secondClock{1000000};
    GameSession first(Here(), window_, clock_);
    GameSession second(Here(), secondWindow, secondClock);
    first.Start();
    second.Start();

    ASSERT_TRUE(PlayToTheEnd(first).has_value());
    first.SaveBestTimes();
    const BestTime firstRow = *first.BestTimes().Find(PlaySetting{2, 500});

    // The same setting, a slower game: the second copy knew of no row at its
    // start, yet this is no record, and the file keeps the faster time.
    EXPECT_FALSE(PlayToTheEnd(second, secondClock, secondWindow, [&] { secondClock.Advance(10000); }).has_value());
    ASSERT_TRUE(second.BestTimes().Find(PlaySetting{2, 500}).has_value());
    EXPECT_EQ(second.BestTimes().Find(PlaySetting{2, 500})->Ms, firstRow.Ms) << "the faster time is shown";
    second.WriteSettingsAtExit();
    first.WriteSettingsAtExit();
    EXPECT_EQ(ReadBestTimes(IniPath()).Find(PlaySetting{2, 500})->Ms, firstRow.Ms);

    // The file is the judge, not what a copy read once: a copy that read
    // the faster row, which the file no longer holds (here an hour stands
    // there instead), sets a record with a game slower than the row it read.
    {
        GameSession third(Here(), secondWindow, secondClock);
        third.Start();
        const std::optional<BestTime> known = third.BestTimes().Find(PlaySetting{2, 500});
        ASSERT_TRUE(known.has_value());
        WriteIni(IniBytes().replace(BestTimeValue(firstRow).toLatin1(), "3600000,10,2020-01-01"));
        EXPECT_TRUE(
            PlayToTheEnd(third, secondClock, secondWindow, [&] { secondClock.Advance(firstRow.Ms); }).has_value());
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(BestTimesSessionTest, OnlyThePlayersClearEmptiesARowAnotherCopyWrote)
{
    WriteIni("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n[BestTimes]\nN3Speed500=9000,80,2026-12-02\n");
    RecordingWindow secondWindow;
    SteppedClock secondClock{1000000};
    GameSession first(Here(), window_, clock_);
    GameSession second(Here(), secondWindow, secondClock);
    first.Start();
    second.Start();
    // The first copy's player clears the table; the second copy, which read
    // the row at its start, then sets a record of its own.
    first.ClearBestTimes();
    ASSERT_TRUE(ReadBestTimes(IniPath()).IsEmpty());
    ASSERT_TRUE(PlayToTheEnd(second, secondClock, secondWindow).has_value());
    second.SaveBestTimes();
    const BestTimeTable stored = ReadBestTimes(IniPath());
    EXPECT_FALSE(stored.Find(PlaySetting{3, 500}).has_value()) << "a cleared row does not come back";
    EXPECT_TRUE(stored.Find(PlaySetting{2, 500}).has_value());
    EXPECT_FALSE(second.BestTimes().Find(PlaySetting{3, 500}).has_value());
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

} // namespace

TEST_F(BestTimesSessionTest, AnInstalledGameWritesItsTableBeforeItsFirstExit)
{
    // The player's settings folder does not exist until the first exit makes
    // it; a table written earlier (a record, or the table cleared) must make
    // it too rather than fail.
    QTemporaryDir player;
    ASSERT_TRUE(player.isValid());
    ProgramLocations installed = ProgramLocations::BesideProgram(dir_.path() + QLatin1Char('/'));
    installed.Installed = true;
    installed.SettingsDir = player.path() + QStringLiteral("/config/mirvala/");
    GameSession session(installed, window_, clock_);
    session.Start();
    session.ClearBestTimes();
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo(installed.SettingsDir + QStringLiteral("ZVRK.ini")).isFile());
}
