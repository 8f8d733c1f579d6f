// The running game without its window: the interface language, the random
// generator, the clock, the picture catalogue, the board painter, the sound
// cues, the best times with their record watch and the engine, owned in that
// order (each one needs only those before it). Each setting has one keeper
// that the others ask: the engine the density, speed and one-key play, the painter the
// colours, the sound cues their mode, the catalogue the external-only switch;
// the settings file is read into them at the start and written from them at
// the exit. The main window gives its commands to the engine or to the few
// of the session's own below; the options dialog edits the settings here.
#pragma once

#include "game/BestTimes.h"
#include "game/GameEngine.h"
#include "game/RandomSource.h"
#include "game/ReactionWatch.h"
#include "media/PictureCatalogue.h"
#include "media/SoundPlayer.h"
#include "platform/RetriedWrite.h"
#include "settings/OptionsTarget.h"
#include "settings/Settings.h"
#include "shell/HistoryKeeper.h"
#include "shell/ProgramLocations.h"
#include "shell/ReInit.h"
#include "shell/SessionWindow.h"
#include "shell/TextyZVRK.h"
#include "view/BoardPainter.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class GameSession final : public OptionsTarget, private GameReports {
public:
    // The settings file, the picture and sound folders, the language modules
    // and the help where `locations` puts them (an installed program keeps the
    // player's files in the player's own folders); the play clock read from
    // ticks (the system's tick count in the program). window and ticks must
    // outlive the session's use of them.
    GameSession(const ProgramLocations& locations, SessionWindow& window, TickSource& ticks);
    ~GameSession() override;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The start of the program, in this order: the starting state, the
    // folders, the settings, the start-up language, the picture folder, the
    // random seed and the first game. The language step is a switch like any
    // other; when it raises (a module over the size bound, or one that does
    // not fit the forms), the steps after it still run and its error is
    // raised again at the end, so the first game runs whatever the module.
    void Start();
    // The exit: the density, speed, colours, sound mode and language go to
    // the settings file, and a best-times table not yet written goes with
    // them. Nothing is written when the start failed before the settings
    // were read.
    void WriteSettingsAtExit();

    // Makes language `index` of the language table current and re-reads every
    // open form. False, changing nothing, when its module does not open. A
    // module over the size bound raises PlatformError with nothing changed; one
    // that does not fit the forms raises it after the forms are read up to the
    // error, the game's display put back together first (play time, board,
    // title and timers), the check mark and help file left as they were.
    bool SwitchLanguage(int index);
    // Numbers and dates in the words of the language shown; before any
    // switch, the user's own.
    QLocale ShownLocale() const;

    // Opens the sound output; the cues are silent until then. Called once the
    // first frame is on the screen, so the start never waits for the sound
    // system.
    void OpenSound();

    // What the forms show: every form that follows the interface language is
    // added here (and re-read at each switch); the message boxes take their
    // captions and buttons from BoxTexts; Text is one of the catalogue's
    // texts in the current language; BoardPicture is the board the window
    // shows, valid for the session's life.
    void FollowLanguage(QObject& form) { language_.AddForm(form); }
    // What the forms' definitions may set; the windows hand it in before
    // their forms follow the language.
    void SetFormBounds(const DefinitionBounds& bounds) { language_.SetFormBounds(bounds); }
    const ResourceSource& BoxTexts() const { return language_.Source(); }
    QString Text(TextId id) { return texts_.Text(id); }
    TextCatalogue& Texts() { return texts_; }
    const BoardPainter& BoardPicture() const { return painter_; }

    // The rules themselves: the window's handlers call them in one hop.
    GameEngine& Engine() { return engine_; }

    // What the session adds to the rules: it listens to the engine's reports
    // of the games, and a game that finishes with a best time (told after
    // the completion message) puts its row into the table and has the window
    // keep the table (SaveBestTimes) and show it (RecordSet).
    // What the window tells for the reaction times:
    // a repaint of the board has returned: the lit cell's first paint after
    // its beat starts its reaction time;
    void BoardShown(const QRegion& painted);
    // a press (of the pointer or the play key) has reached its handler: the
    // reaction ends here, before the rule runs.
    void PressEntered() { reactions_.PressEntered(ticks_.Now()); }

    // The table shown: the file's as last read, with this copy's records not
    // yet written over it (each setting the faster).
    const BestTimeTable& BestTimes() const { return bestTimes_; }
    // Reads the file's table again (another copy may have written or cleared
    // it): what the best-times window shows each time it opens. A file that
    // cannot be read keeps the table this copy has.
    void ReloadBestTimes();
    // Writes the records this copy set into the settings file's own section
    // now, merged with what the file holds (each setting keeps the faster
    // time), and shows the merged table from then on; written records are
    // then the file's alone, so another copy's clear empties them. When
    // another copy holds the file longer than PlayLockWait, the records are
    // kept and tried again every LockRetryInterval and at exit. Raises
    // PlatformError("Unable to write to <path>: <reason>") on any other
    // failure and keeps the records to try again at exit.
    void SaveBestTimes();
    // True while a record or a clear has not reached the file.
    bool BestTimesUnsaved() const { return bestTimesWrite_.Pending(); }
    // Empties the table and every row of the file: the player's own command,
    // the only way a stored row is ever emptied.
    void ClearBestTimes();
    // How fast the player is: the reaction times of the game being played
    // and of the last one finished by play, and the history of games.
    const ReactionWatch& Reactions() const { return reactions_; }
    const HistoryKeeper& History() const { return history_; }
    // The first failure of the run to write the history, once, for the
    // error box after the completion box.
    std::optional<PlatformError> TakeHistoryFailure() { return history_.TakeFailureToShow(); }
    // A history past its bound goes back to its newest games: after the
    // completion box, outside the end of the game.
    void KeepHistoryBound() { history_.KeepBound(); }
    // Empties the history file (its header stays); raises PlatformError.
    void ClearHistory() { history_.Clear(); }
    // The mode the next game is played in: one key, or the pointer.
    bool OneKeyNow() const { return HistoryKeeper::OneKeyOf(engine_.Setting()); }
    // The developer keys.
    void ExportPictureScript();
    void ExportSoundScript();

    // OptionsTarget: each value read from, and given to, its keeper.
    TSettings Options() const override;
    void ApplyOptions(const TSettings& options, bool relayBoard) override;

private:
    // Hands the game timer the engine's speed: after anything that may have
    // set the timer's interval otherwise (re-read form definitions).
    void HandSpeedToTimer();
    // Runs a write of the settings file; its error gets the reason of an
    // unusual place when there is one.
    void WriteSettingsFile(const std::function<void()>& write);
    // The row a finish is judged against: the settings file's as it is now
    // (another copy may have set or cleared it) with this copy's record not
    // yet written, the faster of the two; the table shown when the file
    // cannot be read.
    std::optional<BestTime> StoredBestTime(const PlaySetting& setting) const;
    // The file's rows as this copy should count them now: none after a clear
    // not yet written; nothing when the file cannot be read.
    std::optional<BestTimeTable> FileBestTimes() const;
    // Makes an installed game's settings folder; raises "Unable to write to
    // <the file>" with the reason when it cannot be made.
    void MakeSettingsFolder() const;
    // Writes the clear and the records not yet written under the folder
    // lock, waiting until deadline.
    void WriteBestTimesNow(QDeadlineTimer deadline);

    // GameReports: each report goes to the reaction watch, the history and
    // the record watch, in that order (a game's line needs its reactions).
    void GameBegun(const PlaySetting& setting) override;
    void SettingNow(const PlaySetting& setting) override;
    void GameFinished(const GameFinish& finish) override;
    void CellLit(int column, int row) override { reactions_.CellLit(column, row); }
    void CellHit(int column, int row) override { reactions_.CellHit(column, row); }
    void LitCellCovered() override { reactions_.LitCellCovered(); }
    void GamePaused() override { reactions_.GamePaused(); }

    SessionWindow& window_;
    const ProgramLocations locations_;
    QString soundDir_;
    QString iniPath_;
    int languageIndex_ = -1;
    InterfaceLanguage language_;
    TextyZVRK texts_{language_};
    TickSource& ticks_;
    SeededRandomSource random_{0};
    PictureCatalogue pictures_;
    BoardPainter painter_;
    SoundPlayer sounds_;
    BestTimeTable bestTimes_;
    // The records this copy set and has not written yet: what it adds to
    // the file when it writes. Forgotten once written.
    BestTimeTable ownRecords_;
    bool clearUnsaved_ = false;
    // The write of the records and the clear; another copy may hold it up.
    RetriedWrite bestTimesWrite_{[this](QDeadlineTimer deadline) { WriteBestTimesNow(deadline); }};
    // The watch's own table, emptied after each beat: a finish is judged
    // against StoredBestTime alone, never against a row this copy read once
    // and another copy has cleared since.
    BestTimeTable judged_;
    RecordWatch recordWatch_{
        judged_, &QDate::currentDate, [this](const PlaySetting& setting) { return StoredBestTime(setting); }};
    ReactionWatch reactions_;
    HistoryKeeper history_{reactions_, pictures_};
    GameEngine engine_;
};
