// Hands a web or mail address to the desktop (browser, mail program).
#pragma once

#include <QString>

// Whether the address is one the program may hand on: http, https or mailto.
bool IsOpenableAddress(const QString& address);

// Opens an http, https or mailto address through the desktop; any other
// scheme is refused. True when the desktop accepted it.
bool OpenAddress(const QString& address);
