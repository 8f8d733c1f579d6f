// The self-pipe behind TerminationSignals: the handler only writes the
// signal's number into the pipe; the event loop reads it and does the work.
#include "platform/TerminationSignals.h"

#include "platform/PlatformError.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The write end of the living object's pipe; -1 when none lives.
volatile std::sig_atomic_t writeEnd = -1;

// Only async-signal-safe calls here. A full pipe drops the byte: hundreds of
// unread requests to end say no more than one.
extern "C" void WriteSignalNumber(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (writeEnd >= 0) [[maybe_unused]]
        const ssize_t ignored = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (writeEnd >= 0)
        throw PlatformError(QStringLiteral("Termination signals are already being watched"));
    // Both ends non-blocking: the handler never waits, the reader stops when empty.
    if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        throw SystemCallError("Cannot create the signal pipe");
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReadPipe);

    struct sigaction action = {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    // A system call the signal interrupts goes on as if nothing happened.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Caught.size(); ++i)
        ::sigaction(Caught[i], &action, &previous_[i]);
}

TerminationSignals::~TerminationSignals()
{
    for (std::size_t i = 0; i < Caught.size(); ++i)
        ::sigaction(Caught[i], &previous_[i], nullptr);
    writeEnd = -1;
    delete notifier_;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationSignals::ReadPipe()
{
    unsigned char numbers[64];
    ssize_t count;
    while ((count = ::read(pipe_[0], numbers, sizeof numbers)) > 0)
        for (ssize_t i = 0; i < count; ++i)
            Q_EMIT Received(numbers[i]);
}
