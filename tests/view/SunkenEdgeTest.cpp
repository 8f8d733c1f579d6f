// The sunken frame: every frame pixel painted once, in the right colour.
#include "view/SunkenEdge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr QRgb Paper = 0xFF102030;
constexpr QRgb First = 0xFF808080;
constexpr QRgb Second = 0xFFFFFFFF;

std::string Render(const QImage& image)
{
    std::string text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            text += pixel == Paper ? '.' : pixel == First ? '1' : pixel == Second ? '2' : '?';
        }
        text += '\n';
    }
    return text;
}

TEST(DrawSunkenEdge, FirstColourTopLeftSecondBottomRight)
{
    QImage image(7, 6, QImage::Format_RGB32);
    image.fill(Paper);
    Canvas canvas(image);
    DrawSunkenEdge(canvas, 1, 1, 5, 4, First, Second);
    EXPECT_EQ(Render(image),
        ".......\n"
        ".11111.\n"
        ".1...2.\n"
        ".1...2.\n"
        ".22222.\n"
        ".......\n");
}

// The polylines leave out their end points: nothing beyond the frame may be painted,
// including the point one past the right column where the first polyline ends.
TEST(DrawSunkenEdge, PaintsNothingOutsideTheFrame)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Paper);
    Canvas canvas(image);
    DrawSunkenEdge(canvas, 0, 0, 1, 1, First, Second);
    EXPECT_EQ(Render(image),
        "11..\n"
        "22..\n"
        "....\n"
        "....\n");
}

// A cell two pixels wide has no room for an inner frame: it must not spill out.
TEST(DrawSunkenEdge, InsideOutRectanglePaintsNothing)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Paper);
    Canvas canvas(image);
    DrawSunkenEdge(canvas, 2, 1, 1, 2, First, Second);
    DrawSunkenEdge(canvas, 1, 2, 2, 1, First, Second);
    EXPECT_EQ(Render(image),
        "....\n"
        "....\n"
        "....\n"
        "....\n");
}

} // namespace
