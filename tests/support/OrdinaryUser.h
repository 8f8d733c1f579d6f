// Permission bits never stop the superuser, and CI runs as one: a check of
// what an ordinary player may not do runs as the user nobody then, in a
// process of its own.
#pragma once

#include <functional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// The uid and gid a check drops to.
constexpr uid_t OrdinaryUserId = 65534;

// Runs `check` as an ordinary user: in this process when it runs as one, in a
// child as OrdinaryUserId when it runs as the superuser. Returns what check
// returned (0 for a pass), or -1 when the child could not drop its rights or
// did not end normally.
inline int AsOrdinaryUser(const std::function<int()>& check)
{
    if (::getuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(OrdinaryUserId, OrdinaryUserId, OrdinaryUserId) != 0
            || ::setresuid(OrdinaryUserId, OrdinaryUserId, OrdinaryUserId) != 0)
            ::_exit(255);
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}
