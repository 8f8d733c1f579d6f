// One entry of the account database: whose a file is, where a user's home is.
#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

struct Account {
    QString Name;
    QString Home; // may be empty
};

// The entry of `user` (getpwuid_r, with a buffer of its own: no static
// storage shared with another caller); nothing when the database has none.
std::optional<Account> AccountOf(uid_t user);
