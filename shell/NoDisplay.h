// A start where Qt finds no display: no DISPLAY and no Wayland socket, a
// stale DISPLAY, an X server that died before the game came. Qt then ends
// the process with a fatal message, an abort and a core dump, after hints
// (a missing xcb-cursor library, reinstalling the application) that lead
// the player astray. The watch, installed before the application object
// exists, holds Qt's messages back while it connects; when the connection
// fails it prints one sentence of its own instead and ends with status 1.
// The settings are not read yet: the sentence is Czech on a Czech or Slovak
// locale and English on any other, as the first start's language.
#pragma once

#include <QString>

// Before the application object is made.
void WatchForNoDisplay();
// Once it exists: Qt's messages held back meanwhile go out as they came.
void StopWatchingForNoDisplay();

// The sentence for a system language (PrimaryLanguageId's numbers).
QString NoDisplaySentence(int primaryLanguage);
