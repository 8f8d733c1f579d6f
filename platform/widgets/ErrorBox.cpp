// The standard error box and the guards that route every error to it.
#include "platform/widgets/ErrorBox.h"

#include "platform/PlatformError.h"

#include <QMessageBox>

#include <exception>

namespace {

ErrorBoxPresenter& Presenter()
{
    static ErrorBoxPresenter presenter;
    return presenter;
}

void ShowRealErrorBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Mirvala"), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void ShowErrorBox(const QString& message)
{
    if (Presenter())
        Presenter()(message);
    else
        ShowRealErrorBox(message);
}

void SetErrorBoxPresenter(ErrorBoxPresenter presenter)
{
    Presenter() = std::move(presenter);
}

void ShowCaughtError()
{
    try {
        throw;
    } catch (const PlatformError& error) {
        ShowErrorBox(error.FullMessage());
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        // Nothing may escape into the event loop, not even a stray type.
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
}

bool RunGuarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (...) {
        ShowCaughtError();
    }
    return false;
}
