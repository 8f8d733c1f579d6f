// Hands web and mail addresses to the desktop, and nothing else.
#include "platform/OpenAddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// Shared by the check and the opening, so both see the same URL. Strict mode makes a malformed
// address invalid instead of correcting it.
QUrl ParseAddress(const QString& address)
{
    return QUrl(address.trimmed(), QUrl::StrictMode);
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
