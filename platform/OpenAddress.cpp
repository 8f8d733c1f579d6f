// Hands web and mail addresses to the desktop, and nothing else.
#include "platform/OpenAddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// Read as a desktop reads a typed address: a raw space or another character
// that an address must escape is escaped, not a reason to refuse it
// ("?subject=Mirvala hra" opens with the subject "Mirvala hra").
QUrl ParseAddress(const QString& address)
{
    return QUrl(address.trimmed(), QUrl::TolerantMode);
}

} // namespace

bool IsOpenableAddress(const QString& address)
{
    const QUrl url = ParseAddress(address);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mail address sits in the path, not the host, so a bare "mailto:" is refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool OpenAddress(const QString& address)
{
    if (!IsOpenableAddress(address))
        return false;
    return QDesktopServices::openUrl(ParseAddress(address));
}
