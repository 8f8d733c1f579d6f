// Two costs the player waits for on the main thread:
// - opening the statistics window over a history of 10,000 games of the
//   current setting (reading and filtering the file, the figures, the plot of
//   10,000 points and the map painted once);
// - the end of a game finished by play: the finishing beat with everything the
//   game does there (the whole picture, the cue, the record watch, the game's
//   line appended to a history of 10,000 games), the completion box left out.
// A history past 11,000 lines is brought back to its newest 10,000 after the
// completion box, once every thousand games; that step is measured on its own.
#include "settings/HistoryFile.h"
#include "shell/GameSession.h"
#include "shell/ProgramLocations.h"
#include "shell/SystemTickSource.h"
#include "shell/widgets/ProgramForms.h"
#include "shell/widgets/Statistika.h"
#include "shell/widgets/ZVRK.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdlib>

namespace {

constexpr int kGames = 10000;

QByteArray HistoryOf(int games, int n, int speed)
{
    QByteArray bytes = HistoryColumns().join('\t') + '\n';
    for (int k = 0; k < games; ++k) {
        HistoryGame game;
        game.Finished = QDateTime(QDate(2026, 1, 1), QTime(12, 0), QTimeZone(3600)).addSecs(qint64{k} * 600);
        game.GridSize = n;
        game.Speed = speed;
        game.PlayMs = 30000 + (k * 7919) % 40000;
        game.Seconds = *game.PlayMs / 1000;
        game.Hits = n * n;
        game.Clicks = n * n + k % 5;
        game.ReactionMs = 250 + (k * 31) % 400;
        game.ReactionBestMs = 180 + k % 70;
        game.Picture = "ZVRK00" + QByteArray::number(10 + k % 50);
        bytes += HistoryLine(game, HistoryColumns()) + '\n';
    }
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

void BM_OpenStatisticsWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString programDir = dir.path() + QLatin1Char('/');
    WriteFile(programDir + QStringLiteral("ZVRK.ini"), "[Options]\nN=5\nSpeed=500\nLanguage=0\n");
    WriteFile(programDir + QLatin1String(HistoryFileName), HistoryOf(kGames, 5, 500));
    ProgramForms forms = CreateProgramForms(ProgramLocations::BesideProgram(programDir));
    // The menu's command builds the window at its first use; each round below
    // opens it again as the command does.
    forms.Main->StatistikaMn->trigger();
    auto* window = forms.Main->findChild<TStatistikaFm*>();
    if (!window) {
        state.SkipWithError("the menu's command opened no statistics window");
        return;
    }
    window->hide();
    window->resize(900, 480);
    for (auto _ : state) {
        window->Fill();
        window->show();
        // Painted now, as its first frame is.
        window->repaint();
        benchmark::DoNotOptimize(window->CislaLbl->text());
        state.PauseTiming();
        window->hide();
        state.ResumeTiming();
    }
    // The figures count every game of the file: all of them were read and plotted.
    if (!window->CislaLbl->text().contains(QLocale(QLocale::Czech).toString(kGames)))
        state.SkipWithError("the window does not count the history's games");
    state.counters["games"] = kGames;
}
BENCHMARK(BM_OpenStatisticsWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The window as the session sees it, every box answered at once.
class QuietWindow final : public SessionWindow {
public:
    void SetTitle(const QString&) override {}
    void SetTimersEnabled(bool) override {}
    void SetStatusText(int, const QString&) override {}
    void ShowInformation(const QString&) override {}
    bool AskYesNo(const QString&) override { return true; }
    void FitWindowToPicture(QSize) override {}
    void BlinkWait() override {}
    void SetGameTimerSpeed(int) override {}
    QSize LargestBoardSize() const override { return QSize(1920, 1000); }
    void BoardChanged(const QRect&) override {}
    void RecordSet(const PlaySetting&) override {}
    void ShowLanguage(int, const QString&) override {}
};

// Plays a new game up to its last hit, each lit cell shown before its press.
void PlayAllCells(GameSession& session)
{
    session.Engine().PrepareBoard(true);
    const Board& board = session.Engine().GameBoard();
    while (!board.IsComplete()) {
        session.Engine().TimerTimer();
        const BoardGeometry laid = session.BoardPicture().Geometry();
        session.BoardShown(QRegion(0, 0, laid.Width, laid.Height));
        session.PressEntered();
        session.Engine().ImageMouseDown(board.LitCol, board.LitRow);
    }
}

void EndOfGame(benchmark::State& state, bool rewrite)
{
    QTemporaryDir dir;
    const QString programDir = dir.path() + QLatin1Char('/');
    const QString history = programDir + QLatin1String(HistoryFileName);
    WriteFile(programDir + QStringLiteral("ZVRK.ini"), "[Options]\nN=5\nSpeed=500\nLanguage=0\n");
    // One line short of the bound: the game's line passes it.
    const QByteArray full = HistoryOf(HistoryFile::MaxLines - 1, 5, 500);
    WriteFile(history, rewrite ? full : HistoryOf(kGames, 5, 500));
    QuietWindow window;
    SystemTickSource ticks;
    GameSession session(ProgramLocations::BesideProgram(programDir), window, ticks);
    session.Start();
    for (auto _ : state) {
        state.PauseTiming();
        if (rewrite)
            WriteFile(history, full);
        else
            session.KeepHistoryBound(); // as after every completion box
        PlayAllCells(session);
        if (rewrite)
            session.Engine().TimerTimer();
        state.ResumeTiming();
        // The beat that finds the board complete.
        if (!rewrite)
            session.Engine().TimerTimer();
        else
            session.KeepHistoryBound();
        benchmark::DoNotOptimize(session.TakeHistoryFailure());
    }
    if (session.History().UnwrittenCount() != 0)
        state.SkipWithError("the history was not written");
}

void BM_EndOfGame(benchmark::State& state)
{
    EndOfGame(state, false);
}
BENCHMARK(BM_EndOfGame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_HistoryBoundAfterTheCompletionBox(benchmark::State& state)
{
    EndOfGame(state, true);
}
BENCHMARK(BM_HistoryBoundAfterTheCompletionBox)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // No display is needed: the window is painted off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
