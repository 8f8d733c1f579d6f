// Every effect of the game core on the screen and the speaker, and every
// outside fact it reads, goes through these small interfaces. The board
// painter, the sound player, the main window, the session and the record
// watch implement them;
// tests fake them.
#pragma once

#include "game/RandomSource.h"
#include "game/TGameState.h"
#include "game/TickSource.h"

#include <QSize>
#include <QString>

#include <cstdint>

// Painting of the board view. Each call changes no game field.
class BoardView {
public:
    virtual ~BoardView() = default;
    // Every board is laid at the current picture's size with gridSize cells a
    // side; the calls below paint that board until the next laying.
    virtual void LayBoard(int gridSize) = 0;
    virtual void PaintCoveredBoard() = 0;
    virtual void PaintCoveredCell(int column, int row) = 0;
    virtual void PaintRevealedCell(int column, int row) = 0;
    virtual void PaintLitCell(int column, int row) = 0;
    // The cell's own piece with inverted colours: the visible half of the blink.
    virtual void PaintInvertedCell(int column, int row) = 0;
    virtual void PaintFullPicture() = 0;
};

// The picture of each new game. ChoosePicture raises PlatformError when the
// chosen picture cannot be loaded; the laying of the game then stops.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    virtual void ChoosePicture() = 0;
    virtual QString PictureName() const = 0;
    // The chosen picture's size in pixels, which the window fits itself to.
    virtual QSize PictureSize() const = 0;
};

enum class SoundCue { Reveal, Cover, Complete };

class SoundCues {
public:
    virtual ~SoundCues() = default;
    // Starts the cue (or nothing, by the sound mode) and returns at once.
    virtual void PlayCue(SoundCue cue) = 0;
};

// The main window as the game sees it: title, timers, status panels, boxes.
class GameWindow {
public:
    virtual ~GameWindow() = default;
    virtual void SetTitle(const QString& title) = 0;
    // Switches the game timer and the clock timer together. Setting the value
    // a timer already has keeps its rhythm; switching on starts a full period.
    virtual void SetTimersEnabled(bool enabled) = 0;
    virtual void SetStatusText(int panel, const QString& text) = 0;
    // Information box with the single button OK; returns when it is closed.
    virtual void ShowInformation(const QString& text) = 0;
    // Warning box with Yes (default) and No; Escape answers No.
    virtual bool AskYesNo(const QString& text) = 0;
    // Sizes the window to hold a board of `size` and centres it.
    virtual void FitWindowToPicture(QSize size) = 0;
    // The blink's wait: shows what was painted, lets waiting events run once
    // (they may re-enter the core), then holds the screen for 300 ms.
    virtual void BlinkWait() = 0;
};

// Identifiers of the text catalogue, the same in every language.
enum class TextId : int {
    SAbout = 65339,
    SSuccessLabel = 65340,
    SWonMessage = 65341,
    SAbortQuestion = 65342,
    SPauseSuffix = 65343,
    SAuthorPage = 65312,
    SAuthorMail = 65313,
    SHelpFile = 65314,
    // The names the desktop's mixer shows for the game's sounds.
    SHitSound = 65344,
    SCoverSound = 65345,
    SCompletedSound = 65346,
    SPraiseSound = 65347,
    // What a screen reader says of the board and the status panels: the
    // board's name; its description, "%1" uncovered cells of "%2", with the
    // state after a comma when paused or finished; the three panels' names.
    SBoardName = 65348,
    SBoardUncovered = 65349,
    SBoardPaused = 65350,
    SBoardFinished = 65351,
    SPlayTimePanel = 65352,
    SUncoveredPanel = 65353,
    SHitRatePanel = 65354,
};

class TextCatalogue {
public:
    virtual ~TextCatalogue() = default;
    // Read anew from the current resource source at every call; a missing
    // entry reads as empty.
    virtual QString Text(TextId id) = 0;
};

// The density and the game timer's beat a game is played at, and whether it
// is played with one key (the play key) in place of the pointer.
struct PlaySetting {
    int GridSize = 0;
    int Speed = 0;
    bool OneKey = false;
    friend bool operator==(const PlaySetting& a, const PlaySetting& b)
    {
        return a.GridSize == b.GridSize && a.Speed == b.Speed && a.OneKey == b.OneKey;
    }
    friend bool operator!=(const PlaySetting& a, const PlaySetting& b) { return !(a == b); }
};

// How the board came to be complete.
enum class FinishRoute {
    PlayerHit, // the player's hit on the last covered cell
    DeveloperKey, // everything uncovered at once by the developer key
    Other, // anything else (a shrunken grid that left no covered cell)
};

// One finished game as the completion message reports it.
struct GameFinish {
    FinishRoute Route = FinishRoute::Other;
    // The state the finish came from: running, or paused.
    TGameState From = TGameState::Hra;
    // Active play, as the completion message counts it.
    std::uint32_t ActiveMs = 0;
    // The density and beat at the finish.
    PlaySetting Setting;
    // Per cent, as the status bar shows it.
    int HitRate = 0;
    // The counted presses of the game and the hits among them.
    int Hits = 0;
    int Clicks = 0;
};

// What happens to the games: each one laid, each change of the density, the
// beat or one-key play, each finish. Told after the fact; a listener changes nothing in
// the game.
class GameReports {
public:
    virtual ~GameReports() = default;
    // A new game was laid (its picture loaded) at this setting.
    virtual void GameBegun(const PlaySetting& setting) = 0;
    // The density, the beat or one-key play was set (to the same value or
    // another): the setting as it stands now.
    virtual void SettingNow(const PlaySetting& setting) = 0;
    // A game finished, told after its completion message was closed.
    virtual void GameFinished(const GameFinish& finish) = 0;

    // The moments of the lit cell, for a listener that times the player; the
    // others leave them alone.
    // A beat lit this cell (it is painted lit just before).
    virtual void CellLit(int /*column*/, int /*row*/) {}
    // A press hit the lit cell, which is now uncovered.
    virtual void CellHit(int /*column*/, int /*row*/) {}
    // The lit cell, still lit, was painted covered: the board was laid again,
    // or a blink ended on it.
    virtual void LitCellCovered() {}
    // A running game was paused (a hold taken).
    virtual void GamePaused() {}
};

struct GamePorts {
    BoardView& view;
    PictureSource& pictures;
    SoundCues& sounds;
    GameWindow& window;
    TextCatalogue& texts;
    TickSource& ticks;
    RandomSource& random;
    GameReports& reports;
};
