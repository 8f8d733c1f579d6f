// Failure reasons told in the language of the interface.
#include "platform/FailureReason.h"

#include "platform/ResourceSource.h"

#include <cerrno>
#include <cstring>

namespace {

// Turns a failure reason into a sentence for the player. ReasonText maps the kind, or the errno
// value for a system failure, to a text identifier, and TextOf looks that up in the installed
// function or, when none is set, in the built-in resources. An empty result falls back to the
// English sentences kept here. The installed function is a single object shared by the whole
// process and is reached without a lock, so replacing it must not overlap with a lookup on another
// thread.
ReasonTexts& Texts()
{
    static ReasonTexts texts;
    return texts;
}

QString TextOf(ReasonTextId id)
{
    QString text;
    if (Texts()) {
        text = Texts()(static_cast<int>(id));
    } else {
        // Built on the first lookup that finds no installed function, then reused for later ones.
        static const ResourceSource builtIn;
        text = builtIn.Text(static_cast<int>(id));
    }
    // An empty answer from an installed function goes straight to English; the built-in resources
    // are not tried in between.
    return text.isEmpty() ? EnglishReasonText(static_cast<int>(id)) : text;
}

// The system errors a player meets when writing a settings file or reading a
// folder, each with a text of its own.
ReasonTextId SystemErrorText(int error, bool& known)
{
    known = true;
    switch (error) {
    case ENOSPC:
    // A used-up disk quota is told like a full disk.
    case EDQUOT:
        return ReasonTextId::DiskFull;
    case EIO:
        return ReasonTextId::InputOutput;
    case EACCES:
    case EPERM:
        return ReasonTextId::PermissionDenied;
    case EROFS:
        return ReasonTextId::ReadOnlyFileSystem;
    case ENOTDIR:
        return ReasonTextId::NotAFolder;
    case ENOENT:
        return ReasonTextId::NoSuchFolder;
    case ELOOP:
        return ReasonTextId::SymbolicLinkLoop;
    default:
        // Tells the caller that the returned text is only a lead-in and that the system's own
        // description has to follow it.
        known = false;
        return ReasonTextId::OtherSystemError;
    }
}

// A translation may leave the number or name out; Qt would warn of it.
QString Filled(const QString& text, const QString& value)
{
    return text.contains(QLatin1String("%1")) ? text.arg(value) : text;
}

} // namespace

QString EnglishReasonText(int id)
{
    // The enum has int as its fixed underlying type, so casting an unrelated number is well
    // defined; it matches no case and reaches the empty string at the end. Without a default
    // label, a compiler can warn when a new identifier has no text here.
    switch (static_cast<ReasonTextId>(id)) {
    case ReasonTextId::FolderInTheWay:
        return QStringLiteral("A folder of that name is in the way.");
    case ReasonTextId::NotRegularFile:
        return QStringLiteral("It is not a regular file (a named pipe or a device, for example).");
    case ReasonTextId::ReadOnlyFile:
        return QStringLiteral("The file is read-only.");
    case ReasonTextId::DiskFull:
        return QStringLiteral("There is not enough space on the disk.");
    case ReasonTextId::InputOutput:
        return QStringLiteral("The device reported an input/output error; the data did not reach the disk.");
    case ReasonTextId::PermissionDenied:
        return QStringLiteral("Permission is denied.");
    case ReasonTextId::ReadOnlyFileSystem:
        return QStringLiteral("The file system is mounted read-only.");
    case ReasonTextId::NotAFolder:
        return QStringLiteral("Part of the path is a file, not a folder.");
    case ReasonTextId::NoSuchFolder:
        return QStringLiteral("The folder does not exist.");
    case ReasonTextId::SymbolicLinkLoop:
        return QStringLiteral("The symbolic links in the path form a loop.");
    case ReasonTextId::OtherSystemError:
        // Ends in a colon because ReasonText appends the system's words to it.
        return QStringLiteral("System error:");
    case ReasonTextId::NoHomeFolder:
        return QStringLiteral("No home folder is known for this account (HOME is not set and the account database "
                              "names none), so the game keeps its settings beside the program.");
    case ReasonTextId::FileTooLarge:
        // The %1 stays in the returned text; ReasonText puts the value in through Filled, for this
        // text and for the file owner's name.
        return QStringLiteral("The file is larger than %1 bytes, so it was not read and is left as it is.");
    case ReasonTextId::NotThePlayersFile:
        return QStringLiteral("Permission is denied: the file belongs to %1.");
    case ReasonTextId::HeldByAnotherCopy:
        return QStringLiteral("Another copy of the game is writing the file and did not finish in time.");
    }
    return QString();
}

void SetReasonTexts(ReasonTexts texts)
{
    // Passing an empty function brings the built-in resources back into use.
    Texts() = std::move(texts);
}

QString ReasonText(const FailureReason& reason)
{
    switch (reason.Kind) {
    case FailureKind::None:
        return QString();
    case FailureKind::FolderInTheWay:
        return TextOf(ReasonTextId::FolderInTheWay);
    case FailureKind::NotRegularFile:
        return TextOf(ReasonTextId::NotRegularFile);
    case FailureKind::ReadOnlyFile:
        return TextOf(ReasonTextId::ReadOnlyFile);
    case FailureKind::NoHomeFolder:
        return TextOf(ReasonTextId::NoHomeFolder);
    case FailureKind::FileTooLarge:
        return Filled(TextOf(ReasonTextId::FileTooLarge), QString::number(reason.Bound));
    case FailureKind::NotThePlayersFile:
        return Filled(TextOf(ReasonTextId::NotThePlayersFile), reason.Detail);
    case FailureKind::HeldByAnotherCopy:
        return TextOf(ReasonTextId::HeldByAnotherCopy);
    // The one kind that goes on past the switch, because its sentence depends on the errno value.
    case FailureKind::System:
        break;
    }
    bool known = false;
    const ReasonTextId id = SystemErrorText(reason.SystemError, known);
    if (known)
        return TextOf(id);
    // strerror gives text in the locale's encoding and without a final full stop, hence the
    // conversion and the added one. EMFILE, which has no text of its own, reads "System error: Too
    // many open files." in English.
    return TextOf(id) + QLatin1Char(' ') + QString::fromLocal8Bit(std::strerror(reason.SystemError)) + QLatin1Char('.');
}
