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
