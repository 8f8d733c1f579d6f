// Fakes of every port of the game core that record their calls in one shared
// log, so a test can check both what happened and in which order.
#pragma once

#include "SteppedClock.h"

#include "game/GameEngine.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

inline std::string Cell(const char* what, int column, int row)
{
    return std::string(what) + "(" + std::to_string(column) + "," + std::to_string(row) + ")";
}

class FakeBoardView : public BoardView {
public:
    explicit FakeBoardView(CallLog& log)
        : log_(log)
    {
    }
    void LayBoard(int n) override { log_.push_back("LayBoard(" + std::to_string(n) + ")"); }
    void PaintCoveredBoard() override { log_.push_back("PaintCoveredBoard"); }
    void PaintCoveredCell(int c, int r) override { log_.push_back(Cell("PaintCoveredCell", c, r)); }
    void PaintRevealedCell(int c, int r) override { log_.push_back(Cell("PaintRevealedCell", c, r)); }
    void PaintLitCell(int c, int r) override { log_.push_back(Cell("PaintLitCell", c, r)); }
    void PaintInvertedCell(int c, int r) override { log_.push_back(Cell("PaintInvertedCell", c, r)); }
    void PaintFullPicture() override { log_.push_back("PaintFullPicture"); }

private:
    CallLog& log_;
};

class FakePictures : public PictureSource {
public:
    explicit FakePictures(CallLog& log)
        : log_(log)
    {
    }
    void ChoosePicture() override
    {
        log_.push_back("ChoosePicture");
        if (fail)
            throw PlatformError(QStringLiteral("JPEG error #53"));
        name_ = QStringLiteral("ZVRK%1").arg(chosen_++, 4, 10, QChar(u'0'));
    }
    QString PictureName() const override { return name_; }
    QSize PictureSize() const override { return QSize(200, 150); }

    bool fail = false;

private:
    CallLog& log_;
    QString name_;
    int chosen_ = 0;
};

class FakeSounds : public SoundCues {
public:
    explicit FakeSounds(CallLog& log)
        : log_(log)
    {
    }
    void PlayCue(SoundCue cue) override
    {
        static const char* const names[] = {"Reveal", "Cover", "Complete"};
        log_.push_back(std::string("PlayCue(") + names[static_cast<int>(cue)] + ")");
    }

private:
    CallLog& log_;
};

class FakeWindow : public GameWindow {
public:
    explicit FakeWindow(CallLog& log)
        : log_(log)
    {
    }
    void SetTitle(const QString& text) override
    {
        title = text;
        log_.push_back("SetTitle(" + text.toStdString() + ")");
    }
    void SetTimersEnabled(bool enabled) override
    {
        timersEnabled = enabled;
        log_.push_back(enabled ? "SetTimersEnabled(1)" : "SetTimersEnabled(0)");
    }
    void SetStatusText(int panel, const QString& text) override
    {
        panels[panel] = text;
        log_.push_back("SetStatusText(" + std::to_string(panel) + "," + text.toStdString() + ")");
    }
    void ShowInformation(const QString& text) override
    {
        informations.push_back(text);
        log_.push_back("ShowInformation(" + text.toStdString() + ")");
    }
    bool AskYesNo(const QString& text) override
    {
        questions.push_back(text);
        log_.push_back("AskYesNo(" + text.toStdString() + ")");
        return answerYes;
    }
    void FitWindowToPicture(QSize) override { log_.push_back("FitWindowToPicture"); }
    void BlinkWait() override
    {
        log_.push_back("BlinkWait");
        // The real wait lets waiting events run once: a test puts them here.
        if (onBlink) {
            auto events = std::move(onBlink);
            onBlink = nullptr;
            events();
        }
        log_.push_back("BlinkWait-end");
    }

    std::function<void()> onBlink;
    QString title;
    bool timersEnabled = false;
    QString panels[3];
    QStringList informations;
    QStringList questions;
    bool answerYes = true;

private:
    CallLog& log_;
};

// The built-in Czech catalogue entries that the game core reads.
class FakeTexts : public TextCatalogue {
public:
    QString Text(TextId id) override
    {
        ++reads;
        return texts.value(id);
    }

    QMap<TextId, QString> texts{
        {TextId::SSuccessLabel, QStringLiteral("Úspěšnost")},
        {TextId::SWonMessage, QStringLiteral("Dostal jsi mě během %d sekund.")},
        {TextId::SAbortQuestion, QStringLiteral("Chcete přerušit rozehranou hru?")},
        {TextId::SPauseSuffix, QStringLiteral("pausa")},
    };
    int reads = 0;
};

// What the engine reported: every game laid, every setting and every finish.
class FakeReports : public GameReports {
public:
    void GameBegun(const PlaySetting& setting) override { begun.push_back(setting); }
    void SettingNow(const PlaySetting& setting) override { settings.push_back(setting); }
    void GameFinished(const GameFinish& finish) override { finishes.push_back(finish); }

    std::vector<PlaySetting> begun;
    std::vector<PlaySetting> settings;
    std::vector<GameFinish> finishes;
};

// Hands out the scripted numbers in order; running out throws, so a faulty
// rule fails the test instead of looping for ever.
class ScriptedRandom : public RandomSource {
public:
    int Below(int n) override
    {
        if (script.empty())
            throw std::runtime_error("random script exhausted");
        const int value = script.front();
        script.pop_front();
        EXPECT_GE(value, 0);
        EXPECT_LT(value, n) << "scripted value out of the requested range";
        ++draws;
        return value;
    }
    double Real() override
    {
        ADD_FAILURE() << "the game core never needs a real number";
        return 0.0;
    }
    void Add(std::initializer_list<int> values) { script.insert(script.end(), values); }

    std::deque<int> script;
    int draws = 0;
};

// A real generator with a budget of draws, so a rule that can no longer
// accept any cell fails the test instead of hanging it.
class BoundedSeededRandom : public RandomSource {
public:
    explicit BoundedSeededRandom(uint32_t seed)
        : inner_(seed)
    {
    }
    void Seed(uint32_t seed)
    {
        inner_.Seed(seed);
        left_ = kBudget;
    }
    int Below(int n) override
    {
        if (--left_ < 0)
            throw std::runtime_error("draw budget exhausted: the rule does not terminate");
        return inner_.Below(n);
    }
    double Real() override { return inner_.Real(); }

private:
    static constexpr long kBudget = 1'000'000;
    SeededRandomSource inner_;
    long left_ = kBudget;
};

// An engine wired to fakes, with helpers to play through the real rules.
class GameFixture : public ::testing::Test {
protected:
    // useSeeded draws from a real generator (for property tests), otherwise
    // from the script.
    explicit GameFixture(bool useSeeded = false)
        : ports{view, pictures, sounds, window, texts, clock, ChosenRandom(useSeeded), reports}
        , engine(ports)
    {
    }

    // The window's start-up: the starting state, then the first game.
    void StartGame(int gridSize = DefaultGridSize)
    {
        engine.SetGridSize(gridSize);
        engine.SetState(TGameState::Spustim);
        engine.PrepareBoard(true);
        log.clear();
    }
    // One beat whose draw lands on (column, row) at the first try.
    void LightAt(int column, int row)
    {
        random.Add({column, row});
        engine.TimerTimer();
        ASSERT_TRUE(engine.GameBoard().CellLit);
        ASSERT_EQ(engine.GameBoard().LitCol, column);
        ASSERT_EQ(engine.GameBoard().LitRow, row);
    }
    // Uncovers the cell the way a player does: a beat lights it, a press hits it.
    void Uncover(int column, int row)
    {
        LightAt(column, row);
        engine.ImageMouseDown(column, row);
        ASSERT_TRUE(engine.GameBoard().IsUncovered(column, row));
    }
    bool Logged(const std::string& call) const { return std::find(log.begin(), log.end(), call) != log.end(); }

    CallLog log;
    FakeBoardView view{log};
    FakePictures pictures{log};
    FakeSounds sounds{log};
    FakeWindow window{log};
    FakeTexts texts;
    SteppedClock clock;
    ScriptedRandom random;
    BoundedSeededRandom seeded{1};
    FakeReports reports;
    GamePorts ports;
    GameEngine engine;

private:
    RandomSource& ChosenRandom(bool useSeeded) { return useSeeded ? static_cast<RandomSource&>(seeded) : random; }
};
