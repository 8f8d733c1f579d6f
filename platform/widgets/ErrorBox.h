// The standard error box captioned "Mirvala", the one place where an error
// that ended an event is shown; tests may put a recorder in its place.
#pragma once

#include <QString>

#include <functional>

using ErrorBoxPresenter = std::function<void(const QString& message)>;

// Shows message in the error box (or hands it to the installed presenter).
void ShowErrorBox(const QString& message);

// Replaces the presenter; an empty function brings back the real box.
void SetErrorBoxPresenter(ErrorBoxPresenter presenter);

// Runs action; an exception that leaves it is shown with ShowErrorBox and
// ends there. True when action ran to its end. For FormCreate/FormDestroy,
// where an error skips the rest of the handler and the program goes on.
bool RunGuarded(const std::function<void()>& action);

// Inside a catch block: shows the exception being handled in the error box.
void ShowCaughtError();

// Runs a handler that Qt calls (a menu item, a key, a timer, a board press):
// an error ends the handler and is shown in the error box, so no error ever
// unwinds through Qt's own frames, whose clean-up would then be skipped.
template <typename Handler> void CallGuarded(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        ShowCaughtError();
    }
}

// The same as a slot: connect(sender, signal, context, Guarded([..] { .. })).
// The handler takes no arguments; capture what it needs.
template <typename Handler> auto Guarded(Handler handler)
{
    return [handler = std::move(handler)]() mutable noexcept { CallGuarded(handler); };
}
