// Preloaded into a test process: a file system that keeps no locks, as some
// network homes are, where flock(2) answers ENOLCK.
#include <cerrno>

extern "C" int flock(int, int)
{
    errno = ENOLCK;
    return -1;
}
