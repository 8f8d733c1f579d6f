// The account database through getpwuid_r.
#include "platform/Accounts.h"

#include <QByteArray>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

std::optional<Account> AccountOf(uid_t user)
{
    // sysconf gives -1 when it knows no limit, hence the fallback size.
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    QByteArray buffer(size > 0 ? static_cast<int>(size) : 16384, Qt::Uninitialized);
    passwd entry{};
    passwd* found = nullptr;
    // An unknown user is no error to getpwuid_r: it returns 0 and leaves found null.
    if (::getpwuid_r(user, &entry, buffer.data(), static_cast<size_t>(buffer.size()), &found) != 0 || !found)
        return std::nullopt;
    // The entry's strings lie in buffer, so they are converted before it goes.
    return Account{found->pw_name ? QString::fromLocal8Bit(found->pw_name) : QString(),
        found->pw_dir ? QFile::decodeName(found->pw_dir) : QString()};
}
