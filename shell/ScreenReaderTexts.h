// What a screen reader says of the board, which is painted rather than made
// of controls, in the language in use.
#pragma once

#include <QString>

class GameEngine;
class TextCatalogue;

// "7 of 25 uncovered", and after a comma "paused" or "finished" when the
// game is so. The count text's first "%1" takes the uncovered cells and its
// first "%2" all cells; any other "%" stays as written.
QString BoardDescription(const GameEngine& engine, TextCatalogue& texts);
