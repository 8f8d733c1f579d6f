// The play key of one-key play as the windows see it: which key presses are one.
#pragma once

class QKeyEvent;

// Space, Return or the keypad's Enter, with no Ctrl, Alt or Meta (Shift and
// the keypad's own flag do not matter): a switch for one-key play sends one
// of these. Held, it repeats; KeyRepeats tells the repeats apart.
bool IsPlayKey(const QKeyEvent& key);
