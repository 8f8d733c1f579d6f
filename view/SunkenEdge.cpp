// The one-pixel frame that makes a rectangle look pressed into the board.
#include "view/SunkenEdge.h"

void DrawSunkenEdge(Canvas& canvas, int left, int top, int right, int bottom, QRgb first, QRgb second)
{
    // Cells under three pixels wide leave no room for the inner frame; drawn
    // inside out it would spill into the neighbouring cell.
    if (right < left || bottom < top)
        return;
    // Polylines leave out their last point: the first one ends one past the
    // right column so that the top-right corner is painted in the first colour.
    canvas.Polyline({QPoint(left, bottom - 1), QPoint(left, top), QPoint(right + 1, top)}, first);
    canvas.Polyline({QPoint(left, bottom), QPoint(right, bottom), QPoint(right, top)}, second);
}
