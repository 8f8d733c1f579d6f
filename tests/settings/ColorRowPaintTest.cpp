// The colour chooser's rows, painted into images and checked pixel by pixel:
// the list rows through the chooser's item delegate, and the closed control.
#include "ColorChooserFixture.h"
#include "settings/widgets/Drobnosti.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

using Chooser = TVyberBarvy;

constexpr QRgb Background = qRgb(0xF0, 0xE0, 0xD0);
constexpr QRgb Highlight = qRgb(0x30, 0x60, 0x90);
constexpr QRgb TextColor = qRgb(0x10, 0x10, 0x10);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr int RowWidth = 140;

// The swatch: outline on columns 3 and 29 and rows 2 and 13 of a 16-pixel row.
const QRect SwatchInside(QPoint(4, 3), QPoint(28, 12));

class ColorRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chooser_.SetSpecPolozky(Chooser::spAutoBarva | Chooser::spZadnaBarva | Chooser::spJinaBarva);
    }

    // A list row as the open list paints it through the chooser's delegate.
    QImage ListRow(int index, QStyle::State state = QStyle::State_Enabled)
    {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, RowWidth, Chooser::ItemHeight);
        option.state = state;
        option.palette.setColor(QPalette::Base, QColor::fromRgb(Background));
        option.palette.setColor(QPalette::Highlight, QColor::fromRgb(Highlight));
        option.palette.setColor(QPalette::Text, QColor::fromRgb(TextColor));
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        chooser_.view()->itemDelegate()->paint(&painter, option, chooser_.model()->index(index, 0));
        return image;
    }

    QImage SelectionField()
    {
        QImage image(RowWidth, Chooser::ItemHeight, QImage::Format_RGB32);
        chooser_.DrawItem(image, chooser_.currentIndex(), true, Background, TextColor);
        return image;
    }

    static void ExpectOutline(const QImage& row)
    {
        for (int x = 3; x <= 29; ++x) {
            EXPECT_EQ(row.pixel(x, 2), Black) << x;
            EXPECT_EQ(row.pixel(x, 13), Black) << x;
        }
        for (int y = 2; y <= 13; ++y) {
            EXPECT_EQ(row.pixel(3, y), Black) << y;
            EXPECT_EQ(row.pixel(29, y), Black) << y;
        }
    }

    static void ExpectFilled(const QImage& row, const QRect& area, QRgb color)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ASSERT_EQ(row.pixel(x, y), color) << x << "," << y;
    }

    // The background around the swatch and before the text (the text's
    // accents may reach above its top, which is the font's affair).
    static void ExpectBackgroundAround(const QImage& row, QRgb background)
    {
        ExpectFilled(row, QRect(0, 0, 33, 2), background);
        ExpectFilled(row, QRect(0, 14, 33, 2), background);
        ExpectFilled(row, QRect(0, 0, 3, 16), background);
        ExpectFilled(row, QRect(30, 0, 3, 16), background);
    }

    static bool HasTextPixels(const QImage& row, QRgb background)
    {
        for (int y = 2; y < row.height(); ++y)
            for (int x = 33; x < row.width(); ++x)
                if (row.pixel(x, y) != background)
                    return true;
        return false;
    }

    Chooser chooser_;
};

struct SolidRowCase {
    const char* name;
    int index;
    QRgb swatch;
};

// With all three specials the colours stand at 2..17 in the standard order.
const SolidRowCase SolidRows[] = {
    {"Černá", 2, qRgb(0, 0, 0)},
    {"Kaštanová", 3, qRgb(0x80, 0, 0)},
    {"Červená", 11, qRgb(0xFF, 0, 0)},
    {"Modrá", 14, qRgb(0, 0, 0xFF)},
    {"Bílá", 17, qRgb(0xFF, 0xFF, 0xFF)},
    {"Automatická", 0, qRgb(0, 0, 0)},
};

TEST_F(ColorRowTest, AColourRowShowsASolidOutlinedSwatchThenItsName)
{
    for (const SolidRowCase& c : SolidRows) {
        SCOPED_TRACE(c.name);
        const QImage row = ListRow(c.index);
        ExpectOutline(row);
        ExpectFilled(row, SwatchInside, c.swatch);
        ExpectBackgroundAround(row, Background);
        EXPECT_TRUE(HasTextPixels(row, Background));
    }
}

TEST_F(ColorRowTest, AHighlightedRowHasTheHighlightBehindSwatchAndText)
{
    const QImage row = ListRow(14, QStyle::State_Enabled | QStyle::State_Selected);
    ExpectOutline(row);
    ExpectFilled(row, SwatchInside, qRgb(0, 0, 0xFF));
    ExpectBackgroundAround(row, Highlight);
    EXPECT_TRUE(HasTextPixels(row, Highlight));
}

TEST_F(ColorRowTest, NoColourIsAWhiteSwatchCrossedByABlackX)
{
    const QImage row = ListRow(1);
    ExpectOutline(row);
    ExpectBackgroundAround(row, Background);
    // The X starts one pixel inside the top corners.
    EXPECT_EQ(row.pixel(4, 3), Black);
    EXPECT_EQ(row.pixel(28, 3), Black);
    // Away from the diagonals the swatch is white.
    for (QPoint p : {QPoint(16, 3), QPoint(16, 12), QPoint(5, 8), QPoint(27, 8)})
        EXPECT_EQ(row.pixel(p), qRgb(0xFF, 0xFF, 0xFF)) << p.x() << "," << p.y();
    // Each column of the inside has a black pixel of the X: the lines are
    // unbroken from side to side.
    for (int x = 4; x <= 28; ++x) {
        int blacks = 0;
        for (int y = 3; y <= 12; ++y)
            blacks += row.pixel(x, y) == Black;
        EXPECT_GE(blacks, 1) << x;
    }
}

TEST_F(ColorRowTest, OtherIsAHatchInTheCurrentColourOverTheRowBackground)
{
    chooser_.SetBarva(0x0000FF); // red
    const QImage row = ListRow(18);
    ExpectOutline(row);
    int red = 0, background = 0;
    for (int y = SwatchInside.top(); y <= SwatchInside.bottom(); ++y)
        for (int x = SwatchInside.left(); x <= SwatchInside.right(); ++x) {
            const QRgb pixel = row.pixel(x, y);
            red += pixel == qRgb(0xFF, 0, 0);
            background += pixel == Background;
            ASSERT_TRUE(pixel == qRgb(0xFF, 0, 0) || pixel == Background) << x << "," << y;
        }
    // Both diagonals every 8 pixels: about a quarter of the inside.
    EXPECT_GT(red, 40);
    EXPECT_GT(background, 150);
}

TEST_F(ColorRowTest, TheOwnersAnswerColoursTheSpecialSwatchesAtEveryPainting)
{
    WinColor answer = 0x00FF00;
    chooser_.OnUrciSpecBarvu = [&](Chooser&, Chooser::TSpecPolozka, WinColor& color) { color = answer; };
    ExpectFilled(ListRow(0), SwatchInside, qRgb(0, 0xFF, 0));
    answer = 0x00FFFF;
    ExpectFilled(ListRow(0), SwatchInside, qRgb(0xFF, 0xFF, 0));
}

TEST_F(ColorRowTest, TheClosedControlShowsAnUnnamedColourSolidWithItsNumber)
{
    chooser_.SetBarva(0x123456);
    ASSERT_EQ(chooser_.currentIndex(), 18);
    const QImage field = SelectionField();
    ExpectOutline(field);
    ExpectFilled(field, SwatchInside, qRgb(0x56, 0x34, 0x12));
    // Its text is the number, not "Jiná...": differs from the list row's text.
    const QImage listRow = ListRow(18);
    EXPECT_NE(field.copy(33, 0, RowWidth - 33, 16), listRow.copy(33, 0, RowWidth - 33, 16));
}

TEST_F(ColorRowTest, ACancelledOtherStillShowsThePreviousColourInTheClosedControl)
{
    chooser_.SetBarva(0xFF0000);
    const QImage before = SelectionField();
    ScriptedColorDialog cancelling; // no answer: the player cancels
    cancelling.Install(chooser_);
    chooser_.setCurrentIndex(18);
    Q_EMIT chooser_.activated(18); // as the list reports a user's choice
    ASSERT_EQ(chooser_.currentIndex(), 18);
    EXPECT_EQ(SelectionField(), before);
}

TEST_F(ColorRowTest, TheClosedControlShowsAutomaticByNameAndNoColourCrossed)
{
    chooser_.SetSpecBarva(Chooser::sbAutoBarva);
    // Like the list row: the automatic colour and the text "Automatická",
    // not the name of black.
    EXPECT_EQ(SelectionField(), ListRow(0));
    chooser_.SetBarva(0x000000);
    EXPECT_NE(SelectionField(), ListRow(0));

    chooser_.SetSpecBarva(Chooser::sbZadnaBarva);
    EXPECT_EQ(SelectionField(), ListRow(1));
}

TEST(ClosedColorChooser, ShowsTheCurrentColoursSwatchOnScreen)
{
    Chooser chooser;
    chooser.resize(137, 22);
    chooser.SetBarva(0x123456);
    const QImage shown = chooser.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int swatch = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            swatch += shown.pixel(x, y) == qRgb(0x56, 0x34, 0x12);
    // The whole 25 x 10 inside of the swatch, whatever the style's frame.
    EXPECT_EQ(swatch, 25 * 10);
}

TEST_F(ColorRowTest, RowsAreSixteenPixelsHigh)
{
    QStyleOptionViewItem option;
    EXPECT_EQ(chooser_.view()->itemDelegate()->sizeHint(option, chooser_.model()->index(3, 0)).height(), 16);
}

} // namespace
