// Tests of fitting a picture's size into the room for it.
#include "media/PictureFit.h"

#include <gtest/gtest.h>

namespace {

// Runs FitPictureSize over a table of picture sizes and limits and compares each result with the
// size listed beside them.
struct FitCase {
    const char* name;
    QSize picture;
    QSize limit;
    QSize expected;
};

TEST(FitPictureSize, Table)
{
    // A default QSize means no limit. Fractions are dropped: 4000x3000 in 1280x800 shrinks by
    // 800/3000 to 1066.67, listed as 1066. A side of 3/20 pixel still becomes 1.
    const FitCase cases[] = {
        {"no limit", {5000, 4000}, {}, {5000, 4000}},
        {"smaller than limit", {640, 480}, {1280, 800}, {640, 480}},
        {"equal to limit", {1280, 800}, {1280, 800}, {1280, 800}},
        {"width bound", {4000, 3000}, {1280, 1280}, {1280, 960}},
        {"height bound", {4000, 3000}, {1280, 800}, {1066, 800}},
        {"one side over", {1000, 500}, {800, 600}, {800, 400}},
        {"thin line keeps one pixel", {10000, 1}, {800, 600}, {800, 1}},
        {"thinner than a pixel after scaling", {16000, 3}, {800, 600}, {800, 1}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitPictureSize(c.picture, c.limit), c.expected);
    }
}

} // namespace
