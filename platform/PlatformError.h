// The one error type of the program: raised with a message text, shown by the
// application object in the standard error box; the program then goes on.
#pragma once

#include "platform/FailureReason.h"

#include <QList>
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
    // The message with why it failed; the error box tells the reasons after
    // the message, in the language of the interface.
    PlatformError(const QString& message, const FailureReason& reason)
        : PlatformError(message)
    {
        AddReason(reason);
    }

    const QString& Message() const { return message_; }
    const QList<FailureReason>& Reasons() const { return reasons_; }
    void AddReason(const FailureReason& reason)
    {
        if (reason.IsKnown())
            reasons_.append(reason);
    }
    // The message and its reasons as the error box shows them.
    QString FullMessage() const
    {
        QString text = message_;
        for (const FailureReason& reason : reasons_)
            text += QLatin1Char('\n') + ReasonText(reason);
        return text;
    }

private:
    QString message_;
    QList<FailureReason> reasons_;
};

// The error of a failed system call, right after it: "what: the reason".
inline PlatformError SystemCallError(const char* what)
{
    return PlatformError(
        QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno))));
}
