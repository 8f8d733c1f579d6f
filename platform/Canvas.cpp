// Raster primitives with exact pixel coverage over a QImage.
#include "platform/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Paints straight into the 32-bit pixel words of an image the canvas does not own. The constructor
// brings the image to RGB32 and keeps its pointer, row stride and size; the drawing calls subtract
// the origin and then clip against that size. Outlines and lines end in the row, column and
// single-pixel helpers, while block copies work out their overlap first and run their own loops.
// The helpers take coordinates already shifted, and each painted pixel gets a full alpha byte.
constexpr QRgb Opaque = 0xFF000000u;

// RGB32 and ARGB32 keep one 0xAARRGGBB word per pixel, so rows can be read raw.
bool HasRawPixelWords(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

} // namespace

Canvas::Canvas(QImage& target)
{
    // With a null image bits_ stays null and the size stays 0, which the drawing calls test before
    // touching a row.
    if (target.isNull())
        return;
    if (target.format() != QImage::Format_RGB32)
        target.convertTo(QImage::Format_RGB32);
    // Taken after the conversion, which can replace the buffer. The pointer is not refreshed
    // later, so the target must not be reassigned, converted or destroyed while the canvas is in
    // use.
    bits_ = target.bits();
    bytesPerLine_ = target.bytesPerLine();
    width_ = target.width();
    height_ = target.height();
}

Canvas::Canvas(QImage& target, QPoint origin)
    : Canvas(target)
{
    // With origin (100, 50), a caller's point (103, 52) lands on target pixel (3, 2).
    originX_ = origin.x();
    originY_ = origin.y();
}

void Canvas::FillRow(int left, int right, int y, QRgb color)
{
    if (y < 0 || y >= height_)
        return;
    left = std::max(left, 0);
    right = std::min(right, width_);
    // A run wholly outside ends up reversed after clamping: columns 10 to 12 in a width of 8
    // become 10 to 8, which std::fill must not be given.
    if (left < right)
        std::fill(Row(y) + left, Row(y) + right, color | Opaque);
}

void Canvas::FillColumn(int x, int top, int bottom, QRgb color)
{
    if (x < 0 || x >= width_)
        return;
    top = std::max(top, 0);
    bottom = std::min(bottom, height_);
    for (int y = top; y < bottom; ++y)
        Row(y)[x] = color | Opaque;
}

void Canvas::SetPixel(int x, int y, QRgb color)
{
    if (x >= 0 && x < width_ && y >= 0 && y < height_)
        Row(y)[x] = color | Opaque;
}

void Canvas::Rectangle(int left, int top, int right, int bottom, QRgb pen, Brush brush)
{
    if (bits_ == nullptr || right <= left || bottom <= top)
        return;
    left -= originX_;
    right -= originX_;
    top -= originY_;
    bottom -= originY_;
    if (brush.IsSolid) {
        // The rows are clipped here as well as in FillRow, so a rectangle far taller than the
        // target loops over its visible rows only.
        for (int y = std::max(top + 1, 0), end = std::min(bottom - 1, height_); y < end; ++y)
            FillRow(left + 1, right - 1, y, brush.Color);
    }
    FillRow(left, right, top, pen);
    FillRow(left, right, bottom - 1, pen);
    FillColumn(left, top, bottom, pen);
    FillColumn(right - 1, top, bottom, pen);
}

void Canvas::Line(QPoint from, QPoint to, QRgb pen)
{
    if (bits_ == nullptr || from == to)
        return;
    from -= QPoint(originX_, originY_);
    to -= QPoint(originX_, originY_);
    // Straight lines clip in one step, so a long one costs no more than its visible part.
    if (from.y() == to.y()) {
        if (from.x() < to.x())
            FillRow(from.x(), to.x(), from.y(), pen);
        else
            FillRow(to.x() + 1, from.x() + 1, from.y(), pen);
        return;
    }
    if (from.x() == to.x()) {
        if (from.y() < to.y())
            FillColumn(from.x(), from.y(), to.y(), pen);
        else
            FillColumn(from.x(), to.y() + 1, from.y() + 1, pen);
        return;
    }
    // Widened before subtracting, since the distance between two int coordinates may not fit an
    // int. dy is kept negative, so error holds the balance between both axes in one sum.
    const long long dx = std::llabs(static_cast<long long>(to.x()) - from.x());
    const long long dy = -std::llabs(static_cast<long long>(to.y()) - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    long long error = dx + dy;
    int x = from.x();
    int y = from.y();
    // Stops on reaching the end point, before painting it. From (0, 0) to (3, 1) the error starts
    // at 2 and the pixels painted are (0, 0), (1, 0) and (2, 1).
    while (x != to.x() || y != to.y()) {
        SetPixel(x, y, pen);
        // Computed once per step, so both tests see the error as it was before either axis moved;
        // when both pass, the step is diagonal.
        const long long doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void Canvas::Polyline(const QPoint* points, std::size_t count, QRgb pen)
{
    // Starting at 1 means that no points or a single point paint nothing. A closed outline needs
    // its first point repeated at the end.
    for (std::size_t i = 1; i < count; ++i)
        Line(points[i - 1], points[i], pen);
}

void Canvas::Polyline(std::initializer_list<QPoint> points, QRgb pen)
{
    Polyline(points.begin(), points.size(), pen);
}

void Canvas::CopyBlock(
    int x, int y, int width, int height, const QImage& source, int sourceX, int sourceY, CopyMode mode)
{
    if (bits_ == nullptr || source.isNull() || width <= 0 || height <= 0)
        return;
    x -= originX_;
    y -= originY_;
    // Offsets i, j into the block for which both the target and the source pixel exist.
    const long long firstI = std::max({0LL, -static_cast<long long>(x), -static_cast<long long>(sourceX)});
    const long long firstJ = std::max({0LL, -static_cast<long long>(y), -static_cast<long long>(sourceY)});
    // For example, x = -2, sourceX = 0, width 10, a target 5 wide and a source 20 wide give
    // offsets 2 to 6: five pixels, from source column 2 to target column 0.
    const long long endI = std::min({static_cast<long long>(width), static_cast<long long>(width_) - x,
        static_cast<long long>(source.width()) - sourceX});
    const long long endJ = std::min({static_cast<long long>(height), static_cast<long long>(height_) - y,
        static_cast<long long>(source.height()) - sourceY});
    if (firstI >= endI || firstJ >= endJ)
        return;

    const int count = static_cast<int>(endI - firstI);
    const int targetLeft = static_cast<int>(x + firstI);
    const int sourceLeft = static_cast<int>(sourceX + firstI);
    const bool raw = HasRawPixelWords(source);
    for (long long j = firstJ; j < endJ; ++j) {
        QRgb* out = Row(static_cast<int>(y + j)) + targetLeft;
        const int sourceRow = static_cast<int>(sourceY + j);
        if (raw) {
            const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(sourceRow)) + sourceLeft;
            if (mode == CopyMode::Plain && source.format() == QImage::Format_RGB32) {
                std::memcpy(out, in, static_cast<std::size_t>(count) * sizeof(QRgb));
            } else if (mode == CopyMode::Plain) {
                for (int i = 0; i < count; ++i)
                    out[i] = in[i] | Opaque;
            } else {
                // The complement flips the alpha byte too, so it is set again: 0xFF102030 becomes
                // 0xFFEFDFCF.
                for (int i = 0; i < count; ++i)
                    out[i] = ~in[i] | Opaque;
            }
        } else {
            for (int i = 0; i < count; ++i) {
                const QRgb pixel = source.pixel(sourceLeft + i, sourceRow);
                out[i] = (mode == CopyMode::Plain ? pixel : ~pixel) | Opaque;
            }
        }
    }
}
