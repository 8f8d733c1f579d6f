// Two copies of the game on one settings file, each in a process of its own:
// this test's session and a second copy it drives over a pipe (and, for the
// lock, a third process that holds it). What one copy's player does, the
// other copy sees: a record, a clear, a write held up by a lock.
#include "GameSessionFixture.h"

#include "LockHolder.h"

#include "platform/PlatformError.h"
#include "settings/BestTimesStore.h"
#include "settings/HistoryFile.h"

#include <QElapsedTimer>
#include <QProcess>

namespace {

constexpr std::uint32_t BeatMs = 500;

// The other copy: every command waits for its answer.
class SecondCopy {
public:
    explicit SecondCopy(const QString& programDir)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(MIRVALA_SECOND_COPY), {programDir});
        EXPECT_TRUE(process_.waitForStarted(30000));
        EXPECT_EQ(Answer().toStdString(), "started");
    }
    ~SecondCopy()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(30000))
            process_.kill();
    }
    SecondCopy(const SecondCopy&) = delete;
    SecondCopy& operator=(const SecondCopy&) = delete;

    // The answer as text, so a failure prints it.
    std::string Ask(const QString& command)
    {
        process_.write((command + QLatin1Char('\n')).toUtf8());
        return Answer().toStdString();
    }

private:
    QString Answer()
    {
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(60000))
                return QStringLiteral("<no answer>");
        }
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

    QProcess process_;
};

class TwoCopiesTest : public GameSessionFixture {
protected:
    // Plays this copy's running game to its end, extraMs before the last
    // beat, and saves a record as the window does.
    std::optional<PlaySetting> Win(GameSession& session, std::uint32_t extraMs = 0)
    {
        const Board& board = session.Engine().GameBoard();
        const int n = board.GridSize;
        const std::size_t told = window_.records.size();
        for (int guard = 0; guard < 10000 && !board.IsComplete(); ++guard) {
            clock_.Advance(BeatMs);
            session.Engine().TimerTimer();
            if (board.CellLit)
                PressAt(session, board.LitCol * 160 / n + 160 / n / 2, board.LitRow * 120 / n + 120 / n / 2);
        }
        EXPECT_EQ(window_.records.size(), told) << "a record before the finish";
        clock_.Advance(BeatMs + extraMs);
        session.Engine().TimerTimer();
        const std::optional<PlaySetting> record =
            window_.records.size() == told ? std::nullopt : std::optional<PlaySetting>(window_.records.back());
        if (record)
            session.SaveBestTimes();
        session.Engine().PrepareBoard(true);
        return record;
    }
    // Runs this copy's events (its retry timer) until it has written its
    // table, or a minute has gone.
    bool WaitUntilSaved(const GameSession& session)
    {
        QElapsedTimer waited;
        waited.start();
        while (session.BestTimesUnsaved() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        return !session.BestTimesUnsaved();
    }
    std::optional<std::uint32_t> StoredMs(int speed) const
    {
        const std::optional<BestTime> row = ReadBestTimes(IniPath()).Find(PlaySetting{2, speed});
        return row ? std::optional<std::uint32_t>(row->Ms) : std::nullopt;
    }

    const QByteArray options_ = "[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n";
};

// A game of four cells at 500 ms: four beats lit and hit, then the finish.
constexpr std::uint32_t QuickGameMs = 5 * BeatMs;

TEST_F(TwoCopiesTest, AClearSticksAndEachCopyJudgesAndShowsTheFilesTable)
{
    WriteIni(options_);
    GameSession first(Here(), window_, clock_);
    first.Start();
    // The second copy starts before any record exists.
    SecondCopy second(ProgramDir());

    ASSERT_EQ(Win(first, 10000), (PlaySetting{2, 500}));
    ASSERT_EQ(StoredMs(500), QuickGameMs + 10000);
    EXPECT_EQ(second.Ask("table"), QStringLiteral("table N2Speed500=%1").arg(QuickGameMs + 10000).toStdString())
        << "a copy started before the record shows the file's table";

    EXPECT_EQ(second.Ask("win 0"), QStringLiteral("record %1 saved").arg(QuickGameMs).toStdString());
    EXPECT_EQ(StoredMs(500), QuickGameMs);

    // The first copy's player clears the table.
    first.ClearBestTimes();
    ASSERT_FALSE(first.BestTimesUnsaved());
    ASSERT_TRUE(ReadBestTimes(IniPath()).IsEmpty());
    EXPECT_EQ(second.Ask("table"), "table empty");

    // The second copy's next record, at another speed, brings back nothing
    // it wrote before the clear.
    EXPECT_EQ(second.Ask("speed 440"), "speed");
    EXPECT_EQ(second.Ask("win 0"), QStringLiteral("record %1 saved").arg(QuickGameMs).toStdString());
    EXPECT_FALSE(StoredMs(500).has_value())
        << "a record written before the clear came back: " << IniBytes().toStdString();

    // A slower game than the deleted row is a record: the table is empty.
    EXPECT_EQ(second.Ask("speed 500"), "speed");
    EXPECT_EQ(second.Ask("win 20000"), QStringLiteral("record %1 saved").arg(QuickGameMs + 20000).toStdString());
    EXPECT_EQ(StoredMs(500), QuickGameMs + 20000);
    EXPECT_EQ(second.Ask("table"),
        QStringLiteral("table N2Speed440=%1 N2Speed500=%2").arg(QuickGameMs).arg(QuickGameMs + 20000).toStdString());

    // And this copy judges against the file too: a game slower than the
    // second copy's is no record here, though this copy's table was empty.
    EXPECT_FALSE(Win(first, 30000).has_value());
    first.ReloadBestTimes();
    EXPECT_EQ(first.BestTimes().Rows().size(), 2u);

    EXPECT_EQ(second.Ask("exit"), "exited");
    first.WriteSettingsAtExit();
    EXPECT_EQ(StoredMs(500), QuickGameMs + 20000);
    EXPECT_EQ(StoredMs(440), QuickGameMs);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

// Another process holds the file's lock, as a copy in the middle of a slow
// write does: the record is kept, never written past the lock, and written
// when the lock is free, after the other copy's clear too.
TEST_F(TwoCopiesTest, ARecordHeldUpByTheLockIsKeptAndWrittenAfterTheOtherCopysClear)
{
    WriteIni(options_ + "[BestTimes]\nN2Speed500=3600000,10,2020-01-01\nN3Speed500=9000,80,2026-12-02\n");
    GameSession first(Here(), window_, clock_);
    first.Start();
    SecondCopy second(ProgramDir());
    {
        LockHolder writing(IniPath());
        QElapsedTimer took;
        took.start();
        ASSERT_EQ(Win(first), (PlaySetting{2, 500}));
        EXPECT_LT(took.elapsed(), 2000) << "the main thread waited for the other copy";
        EXPECT_TRUE(first.BestTimesUnsaved());
        EXPECT_EQ(StoredMs(500), 3600000u) << "written past the other copy's lock";
        EXPECT_EQ(first.BestTimes().Find(PlaySetting{2, 500})->Ms, QuickGameMs) << "the record is still shown";
    }
    // The lock is free; the second copy's player clears before this copy's
    // next try.
    EXPECT_EQ(second.Ask("clear"), "cleared saved");
    ASSERT_TRUE(ReadBestTimes(IniPath()).IsEmpty());
    ASSERT_TRUE(WaitUntilSaved(first));
    EXPECT_EQ(StoredMs(500), QuickGameMs) << "the record not yet written was lost to the clear";
    EXPECT_FALSE(ReadBestTimes(IniPath()).Find(PlaySetting{3, 500}).has_value()) << "a cleared row came back";
    EXPECT_EQ(second.Ask("exit"), "exited");
    first.WriteSettingsAtExit();
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

// The game's line in the history waits for the other copy as the record
// does, and is written once the other copy lets go, with no game after it.
TEST_F(TwoCopiesTest, AGamesLineHeldUpByTheLockIsWrittenOnceTheOtherCopyLetsGo)
{
    WriteIni(options_);
    GameSession first(Here(), window_, clock_);
    first.Start();
    const QString history = ProgramDir() + QLatin1String(HistoryFileName);
    {
        LockHolder writing(history);
        ASSERT_EQ(Win(first), (PlaySetting{2, 500}));
        EXPECT_TRUE(ReadHistory(history).Games.empty()) << "written past the other copy's lock";
    }
    QElapsedTimer waited;
    waited.start();
    while (ReadHistory(history).Games.empty() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    const HistoryRead read = ReadHistory(history);
    ASSERT_EQ(read.Games.size(), 1u) << "the kept line was never tried again";
    EXPECT_EQ(read.Games[0].GridSize, 2);
    first.WriteSettingsAtExit();
    EXPECT_EQ(ReadHistory(history).Games.size(), 1u) << "the exit wrote the line a second time";
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

// At the exit the game waits longer, then says that another copy holds the
// file: the settings are never dropped without a word.
TEST_F(TwoCopiesTest, TheExitWaitsForTheLockThenSaysAnotherCopyHoldsTheFile)
{
    WriteIni(options_);
    GameSession first(Here(), window_, clock_);
    first.Start();
    ChangeOptions(first, [](TSettings& options) { options.GridSize = 7; });
    const QByteArray before = IniBytes();
    LockHolder writing(IniPath());
    QElapsedTimer waited;
    waited.start();
    try {
        first.WriteSettingsAtExit();
        ADD_FAILURE() << "the exit wrote past the lock";
    } catch (const PlatformError& error) {
        EXPECT_GE(waited.elapsed(), ExitLockWait.count());
        EXPECT_EQ(error.Message(), "Unable to write to " + IniPath());
        EXPECT_EQ(error.FullMessage(),
            "Unable to write to " + IniPath() + "\n"
                + QString::fromUtf8("Soubor právě zapisuje jiná spuštěná kopie hry a nestihla to včas."));
    }
    EXPECT_EQ(IniBytes(), before);
}

} // namespace
