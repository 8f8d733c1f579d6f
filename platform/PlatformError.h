// The one error type of the program: raised with a message text, shown by the
// application object in the standard error box; the program then goes on.
#pragma once

#include <QString>
#include <stdexcept>

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& Message() const { return message_; }

private:
    QString message_;
};
