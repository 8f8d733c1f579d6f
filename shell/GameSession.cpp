// The game session: start-up, exit, language switch and the options it keeps.
#include "shell/GameSession.h"

#include "media/ResourceScriptExport.h"
#include "media/SoundOutputModule.h"
#include "settings/BestTimesStore.h"
#include "shell/LanguageTable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <exception>

namespace {

// The seed of a run: milliseconds since midnight of the current UTC time.
uint32_t SeedFromClock()
{
    return static_cast<uint32_t>(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
}

} // namespace

GameSession::GameSession(const QString& programDir, SessionWindow& window)
    : GameSession(ProgramLocations::BesideProgram(programDir), window)
{
}

GameSession::GameSession(const ProgramLocations& locations, SessionWindow& window)
    : GameSession(locations, window, systemTicks_)
{
}

GameSession::GameSession(const ProgramLocations& locations, SessionWindow& window, TickSource& ticks)
    : window_(window)
    , locations_(locations)
    , programDir_(locations.ModuleDir)
    , ticks_(ticks)
    , pictures_(random_)
    , painter_(pictures_.Picture(), [this](const QRect& area) { window_.BoardChanged(area); })
    , sounds_(random_, ticks_)
    , engine_(GamePorts{painter_, pictures_, sounds_, window_, texts_, ticks_, random_, recordWatch_})
{
}

void GameSession::Start()
{
    engine_.SetState(TGameState::Spustim);

    soundDir_ = locations_.PlayerDir + QStringLiteral("WAV/");
    pictures_.PictureDir = locations_.PlayerDir + QStringLiteral("JPEG/");
    iniPath_ = locations_.SettingsDir + QLatin1String(SettingsFileName);

    const int storedLanguage = ReadSettings(iniPath_, settings_);
    bestTimes_ = ReadBestTimes(iniPath_);
    engine_.SetGridSize(settings_.GridSize);
    engine_.SetBeat(settings_.Speed);
    HandSpeedToTimer();
    painter_.SetColours(settings_.GridColor, settings_.BackColor);
    sounds_.SetSoundMode(settings_.SoundMode);
    pictures_.ExternalOnly = settings_.ExternalOnly;

    // The start-up language takes the menu's path. A module that is missing
    // changes nothing; one that is refused or does not fit is reported, but
    // only after the remaining steps, so the picture folder is listed, the
    // generator seeded and the first game laid whatever the module holds.
    std::exception_ptr languageFailure;
    try {
        SwitchLanguage(
            StartupLanguageIndex(storedLanguage, static_cast<int>(Languages.size()), SystemPrimaryLanguage()));
    } catch (...) {
        languageFailure = std::current_exception();
    }

    pictures_.ListExternalPictures();
    random_.Seed(SeedFromClock());
    pictures_.MaxPictureSize = window_.LargestBoardSize();
    engine_.PrepareBoard(true);
    if (languageFailure)
        std::rethrow_exception(languageFailure);
}

void GameSession::WriteSettingsAtExit()
{
    // A start-up that failed before the settings were read has nothing to keep.
    if (iniPath_.isEmpty())
        return;
    settings_.GridSize = engine_.GridSize();
    // An installed game's first exit makes its settings folder; should that
    // fail, the writer below reports the file it could not write.
    MakeSettingsDir(locations_);
    // Both are tried; a failure of one keeps nothing from the other.
    std::exception_ptr bestTimesFailure;
    if (bestTimesUnsaved_) {
        try {
            SaveBestTimes();
        } catch (...) {
            bestTimesFailure = std::current_exception();
        }
    }
    WriteSettings(iniPath_, settings_, languageIndex_);
    if (bestTimesFailure)
        std::rethrow_exception(bestTimesFailure);
}

bool GameSession::SwitchLanguage(int index)
{
    const QString programPath = programDir_ + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (!language_.Use(index, programPath))
        return false;
    std::exception_ptr unfit;
    try {
        language_.RereadAllForms();
    } catch (...) {
        unfit = std::current_exception();
    }
    // The re-read emptied the status panels, gave the window its designed
    // size and switched both timers off, and a form definition may carry the
    // game timer's interval: the timer gets the player's speed back and the
    // game's display comes back as it was, also after a module that did not
    // fit.
    HandSpeedToTimer();
    engine_.ShowPlayTime();
    engine_.PrepareBoard(false);
    engine_.SetState(engine_.State());
    if (unfit)
        std::rethrow_exception(unfit);
    languageIndex_ = index;
    window_.ShowLanguage(index, locations_.HelpDir + texts_.Text(TextId::SHelpFile));
    return true;
}

void GameSession::OpenSound()
{
    OpenSoundOutput(sounds_, locations_.SoundModuleDir);
}

void GameSession::PressBoard(int x, int y)
{
    const CellIndex cell = painter_.Geometry().CellAt(x, y);
    engine_.ImageMouseDown(cell.Column, cell.Row);
}

std::optional<PlaySetting> GameSession::GameTimerBeat()
{
    engine_.TimerTimer();
    const std::optional<PlaySetting> record = recordWatch_.TakeRecord();
    if (record)
        bestTimesUnsaved_ = true;
    return record;
}

void GameSession::HandSpeedToTimer()
{
    window_.SetTimerInterval(settings_.Speed);
}

void GameSession::SaveBestTimes()
{
    if (iniPath_.isEmpty())
        return;
    // A record can come before an installed game's first exit made the folder.
    MakeSettingsDir(locations_);
    WriteBestTimes(iniPath_, bestTimes_);
    bestTimesUnsaved_ = false;
}

void GameSession::ClearBestTimes()
{
    bestTimes_.Clear();
    bestTimesUnsaved_ = true;
    SaveBestTimes();
}

void GameSession::ExportPictureScript()
{
    ::ExportPictureScript(pictures_.PictureDir, pictures_.ExternalPictures);
}

void GameSession::ExportSoundScript()
{
    ::ExportSoundScript(locations_.PlayerDir, soundDir_);
}

// --- OptionsTarget ---------------------------------------------------------

int GameSession::Speed() const
{
    return settings_.Speed;
}

void GameSession::SetSpeed(int speed)
{
    settings_.Speed = speed;
    engine_.SetBeat(speed);
    HandSpeedToTimer();
}

int GameSession::GridSize() const
{
    return engine_.GridSize();
}

void GameSession::SetGridSize(int size)
{
    engine_.SetGridSize(size);
}

WinColor GameSession::GridColor() const
{
    return settings_.GridColor;
}

void GameSession::SetGridColor(WinColor color)
{
    settings_.GridColor = color;
    painter_.SetColours(settings_.GridColor, settings_.BackColor);
}

WinColor GameSession::BackColor() const
{
    return settings_.BackColor;
}

void GameSession::SetBackColor(WinColor color)
{
    settings_.BackColor = color;
    painter_.SetColours(settings_.GridColor, settings_.BackColor);
}

std::uint8_t GameSession::SoundMode() const
{
    return settings_.SoundMode;
}

void GameSession::SetSoundMode(std::uint8_t mode)
{
    settings_.SoundMode = mode;
    sounds_.SetSoundMode(mode);
}

void GameSession::PrepareBoard(bool newGame)
{
    engine_.PrepareBoard(newGame);
}
