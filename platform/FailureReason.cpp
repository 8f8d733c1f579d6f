// Failure reasons told in the language of the interface.
#include "platform/FailureReason.h"

#include "platform/ResourceSource.h"

#include <cerrno>
#include <cstring>

namespace {

ReasonTexts& Texts()
{
    static ReasonTexts texts;
    return texts;
}

QString TextOf(ReasonTextId id)
{
    if (Texts())
        return Texts()(static_cast<int>(id));
    static const ResourceSource builtIn;
    return builtIn.Text(static_cast<int>(id));
}

// The system errors a player meets when writing a settings file or reading a
// folder, each with a text of its own.
ReasonTextId SystemErrorText(int error, bool& known)
{
    known = true;
    switch (error) {
    case ENOSPC:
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
        known = false;
        return ReasonTextId::OtherSystemError;
    }
}

} // namespace

void SetReasonTexts(ReasonTexts texts)
{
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
    case FailureKind::System:
        break;
    }
    bool known = false;
    const ReasonTextId id = SystemErrorText(reason.SystemError, known);
    if (known)
        return TextOf(id);
    return TextOf(id) + QLatin1Char(' ') + QString::fromLocal8Bit(std::strerror(reason.SystemError)) + QLatin1Char('.');
}
