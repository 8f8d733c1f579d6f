// Where the main window goes on the desktop: centred in the work area after
// each new picture, and centred on the screen when it is first shown.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Top-left corner of a window of the given outer size centred in the work
// area; each halving truncates toward zero, so a window wider than the work
// area starts left of it (1001 px in 0..800 starts at -100).
QPoint CentredWindowPosition(const QRect& workArea, const QSize& outerSize);

// Top-left corner of the window at its first showing: centred on the whole
// screen, each coordinate raised to 0 when the window is larger than the screen.
QPoint FirstShowPosition(const QSize& screenSize, const QSize& windowSize);
