// The game session: start-up, exit, language switch and the options it keeps.
#include "shell/GameSession.h"

#include "media/ResourceScriptExport.h"
#include "media/SoundOutputModule.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FolderLock.h"
#include "platform/PlatformError.h"
#include "settings/BestTimesStore.h"
#include "shell/LanguageTable.h"

#include <QDateTime>
#include <QDir>

#include <exception>

namespace {

// The seed of a run: milliseconds since midnight of the current UTC time.
uint32_t SeedFromClock()
{
    return static_cast<uint32_t>(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
}

} // namespace

GameSession::GameSession(const ProgramLocations& locations, SessionWindow& window, TickSource& ticks)
    : window_(window)
    , locations_(locations)
    , ticks_(ticks)
    , pictures_(random_)
    , painter_(pictures_.Picture(), [this](const QRect& area) { window_.BoardChanged(area); })
    , sounds_(random_, ticks_)
    , engine_(GamePorts{painter_, pictures_, sounds_, window_, texts_, ticks_, random_, *this})
{
    // Reasons of failures are told in the language the player reads; a
    // module without one of them shows the English text.
    SetReasonTexts([this](int id) { return language_.Source().OwnText(id); });
    sounds_.SetTitleTexts(&texts_);
}

GameSession::~GameSession()
{
    SetReasonTexts({});
}

void GameSession::WriteSettingsFile(const std::function<void()>& write)
{
    try {
        write();
    } catch (PlatformError& error) {
        // Beside an installed program nobody may write; say why the game
        // looked there at all.
        if (locations_.NoHome)
            error.AddReason(FailureReason{FailureKind::NoHomeFolder});
        throw;
    }
}

void GameSession::MakeSettingsFolder() const
{
    const FailureReason failure = MakeSettingsDir(locations_);
    if (failure.IsKnown())
        throw PlatformError(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(iniPath_)), failure);
}

void GameSession::Start()
{
    engine_.SetState(TGameState::Spustim);

    soundDir_ = locations_.PlayerDir + QStringLiteral("WAV/");
    pictures_.PictureDir = locations_.PlayerDir + QStringLiteral("JPEG/");
    iniPath_ = locations_.SettingsDir + QLatin1String(SettingsFileName);
    history_.SetPath(locations_.PlayerDir + QLatin1String(HistoryFileName));
    // A copy of the game killed in the middle of a save left its temporary
    // file; a save under way in a copy that still runs is not touched.
    RemoveStaleTemporaryFiles(iniPath_);

    // Each value goes to its keeper; nothing else holds a copy.
    TSettings stored;
    const int storedLanguage = ReadSettings(iniPath_, stored);
    bestTimes_ = ReadBestTimes(iniPath_);
    engine_.SetGridSize(stored.GridSize);
    engine_.SetSpeed(stored.Speed);
    engine_.SetOneKey(stored.OneKey);
    HandSpeedToTimer();
    painter_.SetColours(stored.GridColor, stored.BackColor);
    sounds_.SetSoundMode(stored.SoundMode);
    pictures_.ExternalOnly = stored.ExternalOnly;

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
    // Each is tried; a failure of one keeps nothing from the others. All
    // wait for another copy's lock until one deadline, then say it holds the
    // file: the exit's write is never dropped unseen.
    const QDeadlineTimer deadline(ExitLockWait);
    std::exception_ptr bestTimesFailure;
    // Each of the two writes reads the file again and changes only its own
    // keys; the lock keeps another copy's write from falling between.
    try {
        bestTimesWrite_.Finish(deadline);
    } catch (...) {
        bestTimesFailure = std::current_exception();
    }
    // Games whose lines could not be written have their last try.
    std::exception_ptr historyFailure;
    try {
        history_.WriteUnwritten(deadline);
    } catch (...) {
        historyFailure = std::current_exception();
    }
    WriteSettingsFile([this, deadline] {
        // An installed game's first exit makes its settings folder.
        MakeSettingsFolder();
        WriteUnderFolderLock(iniPath_, deadline, [this] { WriteSettings(iniPath_, Options(), languageIndex_); });
    });
    if (bestTimesFailure)
        std::rethrow_exception(bestTimesFailure);
    if (historyFailure)
        std::rethrow_exception(historyFailure);
}

bool GameSession::SwitchLanguage(int index)
{
    const QString programPath = locations_.ModuleDir + locations_.ProgramName;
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

QLocale GameSession::ShownLocale() const
{
    if (languageIndex_ >= 0 && languageIndex_ < static_cast<int>(Languages.size()))
        return QLocale(Languages[languageIndex_].Language);
    return QLocale();
}

void GameSession::OpenSound()
{
    OpenSoundOutput(sounds_, locations_.SoundModuleDir);
}

void GameSession::GameBegun(const PlaySetting& setting)
{
    reactions_.GameBegun(setting);
    history_.GameBegun(setting);
    recordWatch_.GameBegun(setting);
}

void GameSession::BoardShown(const QRegion& painted)
{
    const std::optional<CellPos> lit = reactions_.AwaitingPaint();
    if (!lit)
        return;
    const PixelRect cell = painter_.Geometry().CellRect(lit->column, lit->row);
    // The cell's inside: its outline lies on lines its neighbours share.
    const QRect inside = cell.ToQRect().adjusted(1, 1, -1, -1);
    if (!inside.isEmpty() && (painted & inside) == QRegion(inside))
        reactions_.LitCellShown(ticks_.Now());
}

void GameSession::SettingNow(const PlaySetting& setting)
{
    reactions_.SettingNow(setting);
    history_.SettingNow(setting);
    recordWatch_.SettingNow(setting);
}

void GameSession::GameFinished(const GameFinish& finish)
{
    reactions_.GameFinished(finish);
    history_.GameFinished(finish);
    recordWatch_.GameFinished(finish);
    const std::optional<PlaySetting> record = recordWatch_.TakeRecord();
    // The row a finish was judged against, or the record it set, is shown
    // from now on.
    for (const BestTime& row : judged_.Rows())
        bestTimes_.Set(row);
    std::optional<BestTime> set = record ? judged_.Find(*record) : std::nullopt;
    judged_.Clear();
    if (!set)
        return;
    ownRecords_.Set(*set);
    bestTimesWrite_.Keep();
    window_.RecordSet(*record);
}

void GameSession::HandSpeedToTimer()
{
    window_.SetGameTimerSpeed(RunnableBeat(engine_.Speed()));
}

TSettings GameSession::Options() const
{
    TSettings current;
    current.GridSize = engine_.GridSize();
    current.Speed = engine_.Speed();
    current.GridColor = painter_.GridColor();
    current.BackColor = painter_.BackColor();
    current.SoundMode = sounds_.SoundMode();
    current.ExternalOnly = pictures_.ExternalOnly;
    current.OneKey = engine_.OneKey();
    return current;
}

void GameSession::SaveBestTimes()
{
    if (!iniPath_.isEmpty())
        bestTimesWrite_.Request();
}

void GameSession::WriteBestTimesNow(QDeadlineTimer deadline)
{
    WriteSettingsFile([this, deadline] {
        // A record can come before an installed game's first exit made the folder.
        MakeSettingsFolder();
        WriteUnderFolderLock(iniPath_, deadline, [this] {
            if (clearUnsaved_) {
                EmptyStoredBestTimes(iniPath_);
                clearUnsaved_ = false;
            }
            // Only this copy's records not yet written are added: a row it
            // merely read, or wrote before, which the player of another copy
            // has cleared since, stays cleared.
            bestTimes_ = WriteBestTimes(iniPath_, ownRecords_);
            ownRecords_.Clear();
        });
    });
}

std::optional<BestTimeTable> GameSession::FileBestTimes() const
{
    if (iniPath_.isEmpty())
        return std::nullopt;
    // The player's clear stands for the file until it is written.
    if (clearUnsaved_)
        return BestTimeTable();
    return ReadStoredBestTimes(iniPath_);
}

void GameSession::ReloadBestTimes()
{
    std::optional<BestTimeTable> table = FileBestTimes();
    if (!table)
        return;
    for (const BestTime& own : ownRecords_.Rows()) {
        const std::optional<BestTime> stored = table->Find(own.Setting);
        table->Set(stored ? FasterRow(*stored, own) : own);
    }
    bestTimes_ = *table;
}

std::optional<BestTime> GameSession::StoredBestTime(const PlaySetting& setting) const
{
    const std::optional<BestTimeTable> file = FileBestTimes();
    if (!file)
        return bestTimes_.Find(setting);
    const std::optional<BestTime> stored = file->Find(setting);
    const std::optional<BestTime> own = ownRecords_.Find(setting);
    if (stored && own)
        return FasterRow(*stored, *own);
    return stored ? stored : own;
}

void GameSession::ClearBestTimes()
{
    bestTimes_.Clear();
    ownRecords_.Clear();
    clearUnsaved_ = true;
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

void GameSession::ApplyOptions(const TSettings& options, bool relayBoard)
{
    engine_.SetSpeed(options.Speed);
    HandSpeedToTimer();
    engine_.SetGridSize(options.GridSize);
    painter_.SetColours(options.GridColor, options.BackColor);
    sounds_.SetSoundMode(options.SoundMode);
    if (relayBoard)
        engine_.PrepareBoard(false);
}
