// Raster primitives with exact pixel coverage over a QImage: rectangle, line,
// polyline and plain or inverted block copy, painted by hand so that every
// covered pixel is known (QPainter's own coverage rules differ at the edges).
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <cstddef>
#include <initializer_list>

// How a rectangle's inside is treated: filled with one colour, or left alone.
struct Brush {
    bool IsSolid = false;
    QRgb Color = 0;

    static constexpr Brush Solid(QRgb color) { return Brush{true, color}; }
    static constexpr Brush Clear() { return Brush{false, 0}; }
};

enum class CopyMode {
    Plain, // each pixel as it is
    Inverted, // each colour channel c becomes 255 - c
};

// Paints into a target image that it does not own. Every call takes its own
// colours: nothing set by one call carries over to the next. Pixels outside
// the target are dropped. The alpha byte of every colour is ignored.
class Canvas {
public:
    // The target is brought to Format_RGB32 once if it has another format.
    // A null target makes every call do nothing.
    explicit Canvas(QImage& target);
    // The same over a part of a larger picture: every coordinate below is the
    // larger picture's, and the target's pixel (0, 0) is its pixel `origin`.
    Canvas(QImage& target, QPoint origin);

    // Covers columns left .. right - 1 and rows top .. bottom - 1. The outline
    // in the pen colour takes columns left and right - 1 and rows top and
    // bottom - 1; the inside is filled or untouched according to the brush.
    // An empty rectangle (right <= left or bottom <= top) paints nothing.
    void Rectangle(int left, int top, int right, int bottom, QRgb pen, Brush brush);

    // Paints the pixels of the segment from one point towards the other,
    // the end point excluded (a line from a point to itself paints nothing).
    // Bresenham stepping along the longer axis; exact for horizontal and
    // vertical lines, one pixel per step for any other.
    void Line(QPoint from, QPoint to, QRgb pen);

    // Each segment painted like Line: every inner point is painted once, by
    // the segment that starts there, and the last point is not painted.
    void Polyline(const QPoint* points, std::size_t count, QRgb pen);
    void Polyline(std::initializer_list<QPoint> points, QRgb pen);

    // Copies width x height pixels from source at (sourceX, sourceY) to the
    // target at (x, y). Target pixels whose source pixel lies outside the
    // source image keep what they had.
    void CopyBlock(int x, int y, int width, int height, const QImage& source, int sourceX, int sourceY, CopyMode mode);

private:
    void FillRow(int left, int right, int y, QRgb color);
    void FillColumn(int x, int top, int bottom, QRgb color);
    void SetPixel(int x, int y, QRgb color);
    QRgb* Row(int y) { return reinterpret_cast<QRgb*>(bits_ + static_cast<std::ptrdiff_t>(y) * bytesPerLine_); }

    int originX_ = 0;
    int originY_ = 0;
    uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    int width_ = 0;
    int height_ = 0;
};
