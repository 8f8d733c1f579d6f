// A half-open pixel rectangle: Left and Top included, Right and Bottom excluded.
#pragma once

#include <QRect>

struct PixelRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // Qt's QRect counts right() inclusively; building it from width and height avoids the off-by-one.
    QRect ToQRect() const { return IsEmpty() ? QRect() : QRect(Left, Top, Width(), Height()); }

    friend bool operator==(const PixelRect& a, const PixelRect& b)
    {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
    friend bool operator!=(const PixelRect& a, const PixelRect& b) { return !(a == b); }
};
