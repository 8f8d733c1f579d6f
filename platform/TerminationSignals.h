// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into a
// Qt signal delivered by the event loop, through a self-pipe.
#pragma once

#include <QObject>

#include <array>
#include <csignal>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // The signals caught: kill's default, Ctrl+C in a terminal, a closed terminal.
    static constexpr std::array<int, 3> Caught{SIGTERM, SIGINT, SIGHUP};

    // Catches the signals from now on. One object at a time: a second one
    // while the first lives throws PlatformError.
    explicit TerminationSignals(QObject* parent = nullptr);
    // Gives the signals back the handlers they had before.
    ~TerminationSignals() override;

Q_SIGNALS:
    // Emitted by the event loop once for each signal that arrived.
    void Received(int signalNumber);

private:
    void ReadPipe();

    std::array<int, 2> pipe_{-1, -1};
    std::array<struct sigaction, Caught.size()> previous_{};
    QSocketNotifier* notifier_ = nullptr;
};
