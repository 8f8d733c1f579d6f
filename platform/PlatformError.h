// The one error type of the program: raised with a message text, shown by the
// application object in the standard error box; the program then goes on.
#pragma once

#include <QString>

#include <cerrno>
#include <cstring>
#include <stdexcept>

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }

    const QString& Message() const { return message_; }

private:
    QString message_;
};

// The error of a failed system call, right after it: "what: the reason".
inline PlatformError SystemCallError(const char* what)
{
    return PlatformError(
        QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno))));
}
