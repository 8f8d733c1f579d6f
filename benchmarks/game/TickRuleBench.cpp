// Cost of one beat of the game timer at the largest density: on a fresh board
// and in the worst case, one covered cell left, where the draw needs on
// average N^2 tries.
#include "game/GameEngine.h"

#include <benchmark/benchmark.h>

namespace {

class NoBoardView final : public BoardView {
public:
    void LayBoard(int) override {}
    void PaintCoveredBoard() override {}
    void PaintCoveredCell(int, int) override {}
    void PaintRevealedCell(int, int) override {}
    void PaintLitCell(int, int) override {}
    void PaintInvertedCell(int, int) override {}
    void PaintFullPicture() override {}
};

class NoPictures final : public PictureSource {
public:
    void ChoosePicture() override {}
    QString PictureName() const override { return QStringLiteral("ZVRK0000"); }
    QSize PictureSize() const override { return QSize(640, 480); }
};

class NoSounds final : public SoundCues {
public:
    void PlayCue(SoundCue) override {}
};

class NoWindow final : public GameWindow {
public:
    void SetTitle(const QString&) override {}
    void SetTimersEnabled(bool) override {}
    void SetStatusText(int, const QString&) override {}
    void ShowInformation(const QString&) override {}
    bool AskYesNo(const QString&) override { return true; }
    void FitWindowToPicture(QSize) override {}
    void BlinkWait() override {}
};

class NoTexts final : public TextCatalogue {
public:
    QString Text(TextId) override { return QString(); }
};

class StillClock final : public TickSource {
public:
    uint32_t Now() override { return 0; }
};

class NoReports final : public GameReports {
public:
    void GameBegun(const PlaySetting&) override {}
    void SettingNow(const PlaySetting&) override {}
    void GameFinished(const GameFinish&) override {}
};

// Lights cells and hits them (in whatever order the draws give) until only
// one covered cell is left; that cell is then lit at every beat.
void LeaveOneCovered(GameEngine& engine)
{
    const int n = engine.GridSize();
    while (engine.GameBoard().RevealedCount() < n * n - 1) {
        engine.TimerTimer();
        engine.ImageMouseDown(engine.GameBoard().LitCol, engine.GameBoard().LitRow);
    }
}

void RunTicks(benchmark::State& state, bool oneCoveredLeft)
{
    NoBoardView view;
    NoPictures pictures;
    NoSounds sounds;
    NoWindow window;
    NoTexts texts;
    StillClock clock;
    SeededRandomSource random(20261216);
    NoReports reports;
    GameEngine engine(GamePorts{view, pictures, sounds, window, texts, clock, random, reports});
    engine.SetGridSize(MaxGridSize);
    engine.SetState(TGameState::Spustim);
    engine.PrepareBoard(true);
    if (oneCoveredLeft)
        LeaveOneCovered(engine);
    const int revealed = engine.GameBoard().RevealedCount();
    for (auto _ : state) {
        engine.TimerTimer();
        // A copy: the overload for a const value is deprecated, as it lets
        // the compiler assume the value unchanged.
        int lit = engine.GameBoard().LitCol;
        benchmark::DoNotOptimize(lit);
    }
    if (engine.GameBoard().RevealedCount() != revealed || engine.State() != TGameState::Hra)
        state.SkipWithError("a beat changed the board");
}

void BM_TickFreshBoard(benchmark::State& state)
{
    RunTicks(state, false);
}
void BM_TickOneCoveredLeft(benchmark::State& state)
{
    RunTicks(state, true);
}

BENCHMARK(BM_TickFreshBoard);
BENCHMARK(BM_TickOneCoveredLeft);

} // namespace

BENCHMARK_MAIN();
