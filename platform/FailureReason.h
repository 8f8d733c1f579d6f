// Why an operation on a file failed, kept apart from the message text so the
// error box can say it in the language of the interface.
#pragma once

#include <QString>

#include <functional>

enum class FailureKind {
    None,
    // A folder has the file's name.
    FolderInTheWay,
    // A named pipe, a device or a socket has the file's name.
    NotRegularFile,
    // The file's owner-write permission is off.
    ReadOnlyFile,
    // An installed game found no home folder for its account and keeps its
    // files beside the program.
    NoHomeFolder,
    // The file is larger than Bound bytes: it was not read and is kept.
    FileTooLarge,
    // The player may not write the file although its owner may; Detail
    // names the owner.
    NotThePlayersFile,
    // Another copy of the game holds the file's folder lock and kept it
    // longer than this copy could wait.
    HeldByAnotherCopy,
    // A system call failed with SystemError (an errno value).
    System,
};

struct FailureReason {
    FailureKind Kind = FailureKind::None;
    int SystemError = 0;
    qint64 Bound = 0; // FileTooLarge
    QString Detail = QString(); // NotThePlayersFile: the owner's name

    static FailureReason FromErrno(int error) { return FailureReason{FailureKind::System, error}; }
    bool IsKnown() const { return Kind != FailureKind::None; }
};

// The string-table identifiers of the reasons, one per kind and per system
// error the player can do something about; any other system error is told
// with the system's own words after the text of OtherSystemError.
enum class ReasonTextId : int {
    FolderInTheWay = 65420,
    NotRegularFile = 65421,
    ReadOnlyFile = 65422,
    DiskFull = 65423,
    InputOutput = 65424,
    PermissionDenied = 65425,
    ReadOnlyFileSystem = 65426,
    NotAFolder = 65427,
    NoSuchFolder = 65428,
    SymbolicLinkLoop = 65429,
    OtherSystemError = 65430,
    NoHomeFolder = 65431,
    FileTooLarge = 65432,
    NotThePlayersFile = 65433,
    HeldByAnotherCopy = 65434,
};

// The first and last identifier of the reasons' texts.
constexpr int FirstReasonTextId = static_cast<int>(ReasonTextId::FolderInTheWay);
constexpr int LastReasonTextId = static_cast<int>(ReasonTextId::HeldByAnotherCopy);

// The program's own English text of a reason: what a language module that
// lacks the text shows, rather than the text of the language before it.
// Empty for an identifier that is no reason's.
QString EnglishReasonText(int id);

// Where the reasons' texts come from: the language in use. The shell sets it
// when its language object exists; until then (and in tests that set none)
// the built-in texts are used. An empty answer (a module without that text)
// gives the English text.
using ReasonTexts = std::function<QString(int id)>;
void SetReasonTexts(ReasonTexts texts);

// The reason as a sentence of the current language; empty for None.
QString ReasonText(const FailureReason& reason);
