// The one-pixel frame that makes a rectangle look pressed into the board.
#pragma once

#include "platform/Canvas.h"

// Frames the inclusive rectangle left .. right by top .. bottom: the left
// column and the top row in the first colour, the bottom row and the right
// column in the second. Each frame pixel is painted once; the top-right
// corner takes the first colour, the bottom-left corner the second. An empty
// rectangle (right < left or bottom < top) paints nothing.
void DrawSunkenEdge(Canvas& canvas, int left, int top, int right, int bottom, QRgb first, QRgb second);
