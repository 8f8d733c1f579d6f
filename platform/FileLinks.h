// The file a path really names once its chain of symbolic links is followed:
// where a save puts its temporary file, which folder it locks and where stale
// temporary files are looked for.
#pragma once

#include "platform/FailureReason.h"

#include <QString>

// The kernel's own bound on a chain of links.
constexpr int MaxLinkSteps = 40;

struct RealFile {
    // The file at the end of the chain, absolute; it need not exist (the
    // target of a dangling link). Empty when Failure says why there is none.
    QString Path;
    FailureReason Failure;
};

// Follows `path` while it is a symbolic link: a relative target is taken
// against the folder of the link that holds it, at most MaxLinkSteps steps
// (more is a loop: ELOOP). Only the last part of each path is followed this
// way; the folders on the way are the kernel's to resolve. Nothing is made.
RealFile FollowFileLinks(const QString& path);
