// Pixel coverage of the canvas primitives, with small images written as text
// ('.' untouched, 'P' pen, 'B' brush).
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <string>
#include <vector>

namespace {

// Each test draws on a small in-memory image through a Canvas and then reads the image back.
// Rectangle, line and polyline tests turn the result into text with Render and compare it with a
// picture built by Rows, while the copy tests work out the expected colour of each target pixel.
// Blank sets the background colour that counts as untouched, and the three colours must stay
// distinct for the pictures to mean anything. Tables of named cases feed the parameterised tests,
// and the last tests cover how a Canvas is bound to its image.
constexpr QRgb Paper = 0xFF102030;
constexpr QRgb Pen = 0xFFFF0000;
constexpr QRgb Fill = 0xFF00FF00;

QImage Blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so without this fill an untouched pixel could not
    // be told from a painted one.
    image.fill(Paper);
    return image;
}

// One text row per image row, so a failure shows the picture.
std::string Render(const QImage& image)
{
    std::string text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The comparison includes the alpha byte, which is 0xFF for RGB32 pixels. A colour
            // outside the three becomes '?', which no expected picture contains, so it fails the
            // test.
            text += pixel == Paper ? '.' : pixel == Pen ? 'P' : pixel == Fill ? 'B' : '?';
        }
        text += '\n';
    }
    return text;
}

// Names each instantiated case after its row of the table.
template <typename Case> std::string NameOf(const ::testing::TestParamInfo<Case>& param)
{
    return param.param.name;
}

// Ends every row with a newline, the last one too, exactly as Render does: {"P.", ".."} becomes
// "P.\n..\n". Without that the strings would differ even for equal pictures.
std::string Rows(std::initializer_list<const char*> rows)
{
    std::string text;
    for (const char* row : rows)
        text += std::string(row) + '\n';
    return text;
}

// Left and top are the first column and row covered, right and bottom are one past the last. The
// name becomes part of the test name, so it must be unique in its table and use only letters,
// digits and underscores.
struct RectangleCase {
    const char* name;
    int left, top, right, bottom;
    bool solid;
    std::string expected; // on a 7 x 5 image
};

class CanvasRectangle : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(CanvasRectangle, CoversLeftTopButNotRightBottom)
{
    const RectangleCase& c = GetParam();
    QImage image = Blank(7, 5);
    Canvas canvas(image);
    canvas.Rectangle(c.left, c.top, c.right, c.bottom, Pen, c.solid ? Brush::Solid(Fill) : Brush::Clear());
    EXPECT_EQ(Render(image), c.expected);
}

// Columns 1 to 5 and rows 0 to 3 are covered by (1, 0, 6, 4): a one-pixel pen border around a 3 x
// 2 inside. Clipping must not move the border: (-2, -2, 3, 3) has its left and top border outside
// the image, so only the pen lines at column 2 and row 2 remain.
const RectangleCase rectangleCases[] = {
    {"solid", 1, 0, 6, 4, true, Rows({".PPPPP.", ".PBBBP.", ".PBBBP.", ".PPPPP.", "......."})},
    {"clear_brush_keeps_inside", 1, 0, 6, 4, false, Rows({".PPPPP.", ".P...P.", ".P...P.", ".PPPPP.", "......."})},
    {"two_by_two_has_no_inside", 2, 1, 4, 3, true, Rows({".......", "..PP...", "..PP...", ".......", "......."})},
    {"one_column_wide", 3, 1, 4, 4, true, Rows({".......", "...P...", "...P...", "...P...", "......."})},
    {"empty_when_right_not_past_left", 4, 1, 4, 4, true, Rows({".......", ".......", ".......", ".......", "......."})},
    {"empty_when_reversed", 5, 3, 2, 1, true, Rows({".......", ".......", ".......", ".......", "......."})},
    {"clipped_at_top_left", -2, -2, 3, 3, true, Rows({"BBP....", "BBP....", "PPP....", ".......", "......."})},
    {"clipped_at_bottom_right", 4, 2, 9, 8, true, Rows({".......", ".......", "....PPP", "....PBB", "....PBB"})},
    {"whole_image", 0, 0, 7, 5, true, Rows({"PPPPPPP", "PBBBBBP", "PBBBBBP", "PBBBBBP", "PPPPPPP"})},
};

// The names give tests such as Cases/CanvasRectangle.CoversLeftTopButNotRightBottom/solid, which
// can be picked out with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasRectangle, ::testing::ValuesIn(rectangleCases), NameOf<RectangleCase>);

// The start point is painted if it lies in the image, the end point is not, so swapping the two
// gives a different picture.
struct LineCase {
    const char* name;
    QPoint from, to;
    std::string expected; // on a 7 x 5 image
};

class CanvasLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLine, PaintsSegmentWithoutEndPoint)
{
    const LineCase& c = GetParam();
    QImage image = Blank(7, 5);
    Canvas canvas(image);
    canvas.Line(c.from, c.to, Pen);
    EXPECT_EQ(Render(image), c.expected);
}

// The sloped cases pin down the rounding. From (0, 0) to (6, 2) y rises by a third per column,
// giving rows 0, 0, 1, 1, 1, 2. From (1, 4) to (3, 0) x passes 1, 1.5, 2 and 2.5, and the halves
// land in columns 2 and 3.
const LineCase lineCases[] = {
    {"rightwards", {1, 2}, {5, 2}, Rows({".......", ".......", ".PPPP..", ".......", "......."})},
    {"leftwards", {5, 2}, {1, 2}, Rows({".......", ".......", "..PPPP.", ".......", "......."})},
    {"downwards", {3, 0}, {3, 4}, Rows({"...P...", "...P...", "...P...", "...P...", "......."})},
    {"upwards", {3, 4}, {3, 0}, Rows({".......", "...P...", "...P...", "...P...", "...P..."})},
    {"single_pixel", {2, 2}, {3, 2}, Rows({".......", ".......", "..P....", ".......", "......."})},
    {"point_to_itself_paints_nothing", {2, 2}, {2, 2}, Rows({".......", ".......", ".......", ".......", "......."})},
    {"to_the_edge_reaches_last_column", {0, 1}, {7, 1}, Rows({".......", "PPPPPPP", ".......", ".......", "......."})},
    {"from_outside_clipped", {-5, 3}, {2, 3}, Rows({".......", ".......", ".......", "PP.....", "......."})},
    {"outside_paints_nothing", {0, -1}, {7, -1}, Rows({".......", ".......", ".......", ".......", "......."})},
    {"diagonal", {0, 0}, {4, 4}, Rows({"P......", ".P.....", "..P....", "...P...", "......."})},
    {"diagonal_up_left", {5, 4}, {1, 0}, Rows({".......", "..P....", "...P...", "....P..", ".....P."})},
    {"shallow", {0, 0}, {6, 2}, Rows({"PP.....", "..PPP..", ".....P.", ".......", "......."})},
    {"steep", {1, 4}, {3, 0}, Rows({".......", "...P...", "..P....", "..P....", ".P....."})},
};

INSTANTIATE_TEST_SUITE_P(Cases, CanvasLine, ::testing::ValuesIn(lineCases), NameOf<LineCase>);

// Any slope: one pixel per step of the longer axis, starting at the start
// point, each pixel next to the previous one, never the end point.
TEST(CanvasLineShape, EverySlopeStepsOnePixelPerLongAxisStep)
{
    for (int dx = -6; dx <= 6; ++dx) {
        for (int dy = -6; dy <= 6; ++dy) {
            SCOPED_TRACE(testing::Message() << "dx=" << dx << " dy=" << dy);
            // Lines from (7, 7) reach at most 6 pixels away, to coordinates 1 to 13, so nothing is
            // clipped and the count below sees the whole line.
            QImage image = Blank(15, 15);
            Canvas canvas(image);
            const QPoint from(7, 7);
            const QPoint to(7 + dx, 7 + dy);
            canvas.Line(from, to, Pen);
            int painted = 0;
            for (int y = 0; y < 15; ++y)
                for (int x = 0; x < 15; ++x)
                    painted += image.pixel(x, y) == Pen;
            // For dx=6, dy=-2 this expects 6 pixels; for dx=dy=0 it expects none.
            EXPECT_EQ(painted, std::max(std::abs(dx), std::abs(dy)));
            // A line of no length paints nothing, so its start point stays paper and is not
            // checked for the pen.
            if (painted > 0) {
                EXPECT_EQ(image.pixel(from), Pen);
            }
            EXPECT_EQ(image.pixel(to), Paper);
        }
    }
}

TEST(CanvasPolyline, MiddlePointPaintedLastPointNot)
{
    QImage image = Blank(7, 5);
    Canvas canvas(image);
    // The first segment paints (1, 3) and (1, 2) and stops before the corner; the second starts
    // there and paints columns 1 to 4 of row 1.
    canvas.Polyline({QPoint(1, 3), QPoint(1, 1), QPoint(5, 1)}, Pen);
    EXPECT_EQ(Render(image), Rows({".......", ".PPPP..", ".P.....", ".P.....", "......."}));
}

TEST(CanvasPolyline, ClosedPathPaintsTheWholeOutline)
{
    // Back to the start: the end point is the start point, painted by the first segment.
    QImage image = Blank(7, 5);
    Canvas canvas(image);
    // The four segments paint 3 + 2 + 3 + 2 = 10 pixels, which is the full outline of a 4 x 3
    // frame.
    canvas.Polyline({QPoint(1, 1), QPoint(4, 1), QPoint(4, 3), QPoint(1, 3), QPoint(1, 1)}, Pen);
    EXPECT_EQ(Render(image), Rows({".......", ".PPPP..", ".P..P..", ".PPPP..", "......."}));
}

TEST(CanvasPolyline, FewerThanTwoPointsPaintNothing)
{
    QImage image = Blank(3, 3);
    Canvas canvas(image);
    // Both calls draw on the same image, so the single check below covers one point as well as
    // none.
    canvas.Polyline({QPoint(1, 1)}, Pen);
    canvas.Polyline({}, Pen);
    EXPECT_EQ(Render(image), Rows({"...", "...", "..."}));
}

// A source whose every pixel differs, so a shifted copy cannot pass for a right one.
QImage Numbered(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Red follows the column and green the row: (2, 1) gets (50, 40, 189). Channels must stay
    // within 255, which limits the size to 13 columns and 9 rows.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(10 + x * 20, 10 + y * 30, 200 - x * 3 - y * 5));
    return image.convertToFormat(format);
}

// The block's top left corner goes to (x, y) in the target and is read from (sourceX, sourceY) in
// the source; either may lie outside its image.
struct CopyCase {
    const char* name;
    int x, y, width, height, sourceX, sourceY;
};

class CanvasCopyBlock : public ::testing::TestWithParam<CopyCase> {};

// Each target pixel either comes from its source pixel or, when the target
// or source pixel lies outside its image, is left as it was.
TEST_P(CanvasCopyBlock, CopiesWhereBothPixelsExistLeavesTheRest)
{
    const CopyCase& c = GetParam();
    const QImage source = Numbered(5, 4);
    for (CopyMode mode : {CopyMode::Plain, CopyMode::Inverted}) {
        SCOPED_TRACE(mode == CopyMode::Plain ? "plain" : "inverted");
        // A fresh target for each mode, so pixels from the plain copy cannot pass for untouched
        // ones in the inverted run.
        QImage target = Blank(8, 6);
        Canvas canvas(target);
        canvas.CopyBlock(c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY, mode);
        for (int ty = 0; ty < 6; ++ty) {
            for (int tx = 0; tx < 8; ++tx) {
                const int i = tx - c.x, j = ty - c.y;
                const int sx = c.sourceX + i, sy = c.sourceY + j;
                // In source_before_left_top, target (3, 3) has i = j = 2 and reads source (0, 0),
                // while (2, 2) would read (-1, -1) and stays paper. A zero width or negative
                // height makes this false everywhere.
                const bool copied = i >= 0 && i < c.width && j >= 0 && j < c.height && source.rect().contains(sx, sy);
                QRgb expected = Paper;
                if (copied) {
                    const QRgb s = source.pixel(sx, sy);
                    expected = mode == CopyMode::Plain ? s : qRgb(255 - qRed(s), 255 - qGreen(s), 255 - qBlue(s));
                }
                // ASSERT leaves the test at the first wrong pixel, instead of reporting up to 48
                // per mode.
                ASSERT_EQ(target.pixel(tx, ty), expected) << "at " << tx << "," << ty;
            }
        }
    }
}

const CopyCase copyCases[] = {
    {"inside", 2, 1, 3, 2, 1, 1},
    {"whole_source", 0, 0, 5, 4, 0, 0},
    {"target_clipped_left_top", -2, -1, 4, 4, 0, 0},
    {"target_clipped_right_bottom", 6, 4, 5, 4, 0, 0},
    {"source_before_left_top", 1, 1, 4, 3, -2, -2},
    {"source_past_right_bottom", 0, 0, 6, 6, 2, 1},
    {"entirely_outside_source", 0, 0, 3, 3, 10, 0},
    {"zero_width", 1, 1, 0, 3, 0, 0},
    {"negative_height", 1, 1, 3, -2, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, CanvasCopyBlock, ::testing::ValuesIn(copyCases), NameOf<CopyCase>);

TEST(CanvasCopyBlockValues, InvertedIs255MinusEachChannel)
{
    QImage source(1, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(0x12, 0x80, 0xFF));
    QImage target = Blank(1, 1);
    Canvas canvas(target);
    canvas.CopyBlock(0, 0, 1, 1, source, 0, 0, CopyMode::Inverted);
    EXPECT_EQ(target.pixel(0, 0), qRgb(0xED, 0x7F, 0x00));
}

// Pictures may arrive in any format; the copy reads their colours the same way.
TEST(CanvasCopyBlockValues, SourceFormatsGiveTheSameColours)
{
    const QImage reference = Numbered(5, 4);
    for (QImage::Format format :
        {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888, QImage::Format_RGB16}) {
        SCOPED_TRACE(format);
        const QImage source = reference.convertToFormat(format);
        for (CopyMode mode : {CopyMode::Plain, CopyMode::Inverted}) {
            QImage expected = Blank(5, 4);
            QImage actual = Blank(5, 4);
            // The expected image starts from the converted source, not from the reference, because
            // RGB16 has already dropped low colour bits that no copy can restore.
            Canvas(expected).CopyBlock(0, 0, 5, 4, source.convertToFormat(QImage::Format_RGB32), 0, 0, mode);
            Canvas(actual).CopyBlock(0, 0, 5, 4, source, 0, 0, mode);
            EXPECT_EQ(actual, expected);
            // The target stays a valid opaque RGB32 image.
            EXPECT_EQ(qAlpha(actual.pixel(1, 1)), 255);
        }
    }
}

TEST(CanvasTarget, OtherFormatIsBroughtToRgb32)
{
    QImage image(4, 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Canvas canvas(image);
    // Checked before any drawing: constructing the Canvas is enough to convert the caller's own
    // image.
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    canvas.Rectangle(0, 0, 4, 3, Pen, Brush::Solid(Fill));
    EXPECT_EQ(image.pixel(0, 0), Pen);
    EXPECT_EQ(image.pixel(1, 1), Fill);
}

TEST(CanvasTarget, NullImageIsLeftAlone)
{
    QImage image;
    Canvas canvas(image);
    canvas.Rectangle(0, 0, 4, 3, Pen, Brush::Solid(Fill));
    canvas.Line(QPoint(0, 0), QPoint(5, 5), Pen);
    // The source is a valid image, so the null target alone must stop the copy.
    canvas.CopyBlock(0, 0, 3, 3, Numbered(3, 3), 0, 0, CopyMode::Plain);
    EXPECT_TRUE(image.isNull());
}

// The canvas writes into the image it was given, not into a private copy.
TEST(CanvasTarget, SharedCopyOfTargetIsNotChanged)
{
    QImage image = Blank(3, 3);
    // QImage copies share their pixels until one is written to, so the canvas must detach its
    // target before painting or this copy would change as well.
    const QImage before = image;
    Canvas canvas(image);
    canvas.Line(QPoint(0, 1), QPoint(3, 1), Pen);
    EXPECT_EQ(image.pixel(1, 1), Pen);
    EXPECT_EQ(before.pixel(1, 1), Paper);
}

} // namespace
