// The colour chooser's rows on a screen of two device pixels to a logical one:
// the swatch is the logical row's, each pixel a 2 x 2 block, and the text is
// written at the device pixels, so it is as sharp as the rest of the dialog.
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
constexpr QRgb TextColor = qRgb(0x10, 0x10, 0x10);
constexpr int RowWidth = 140;
constexpr int Ratio = 2;
// Logical columns before the text; a glyph's hook (the J of "Jiná") may reach
// two columns left of it, so the swatch's columns end one past its outline.
constexpr int TextLeft = 33;
constexpr int SwatchEnd = 31;

class ColorRowScaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chooser_.SetSpecPolozky(Chooser::spAutoBarva | Chooser::spZadnaBarva | Chooser::spJinaBarva);
        chooser_.SetBarva(0x0000FF);
    }

    // A list row painted through the chooser's delegate onto an image of the given ratio.
    QImage ListRow(int index, int ratio)
    {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, RowWidth, Chooser::ItemHeight);
        option.state = QStyle::State_Enabled;
        option.palette.setColor(QPalette::Base, QColor::fromRgb(Background));
        option.palette.setColor(QPalette::Text, QColor::fromRgb(TextColor));
        QImage image(option.rect.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        chooser_.view()->itemDelegate()->paint(&painter, option, chooser_.model()->index(index, 0));
        return image;
    }

    // The closed control's field as its painting draws it.
    QImage Field(int ratio)
    {
        QImage image(QSize(RowWidth, Chooser::ItemHeight) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        chooser_.DrawItem(image, chooser_.currentIndex(), true, Background, TextColor);
        return image;
    }

    // Every device pixel of the swatch's columns is the logical row's pixel it lies in.
    static void ExpectSwatchIsTheLogicalOneInBlocks(const QImage& scaled, const QImage& logical)
    {
        ASSERT_EQ(scaled.size(), logical.size() * Ratio);
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < SwatchEnd * Ratio; ++x)
                ASSERT_EQ(scaled.pixel(x, y), logical.pixel(x / Ratio, y / Ratio)) << x << "," << y;
    }

    // Text enlarged from logical pixels would fill every 2 x 2 block with one
    // colour; text written at device pixels has blocks of two colours or more.
    static int MixedBlocksOfText(const QImage& scaled)
    {
        int mixed = 0;
        for (int y = 0; y + 1 < scaled.height(); y += Ratio)
            for (int x = TextLeft * Ratio; x + 1 < scaled.width(); x += Ratio) {
                const QRgb first = scaled.pixel(x, y);
                mixed += scaled.pixel(x + 1, y) != first || scaled.pixel(x, y + 1) != first
                    || scaled.pixel(x + 1, y + 1) != first;
            }
        return mixed;
    }

    Chooser chooser_;
};

struct RowCase {
    const char* name;
    int index;
};

// With all three specials: automatic, none, a plain colour, other (hatched).
const RowCase Rows[] = {
    {"Automatická", 0},
    {"Žádná", 1},
    {"Červená", 11},
    {"Jiná", 18},
};

TEST_F(ColorRowScaleTest, ListRowsKeepTheirSwatchAndWriteTheirTextAtDevicePixels)
{
    for (const RowCase& c : Rows) {
        SCOPED_TRACE(c.name);
        const QImage scaled = ListRow(c.index, Ratio);
        ExpectSwatchIsTheLogicalOneInBlocks(scaled, ListRow(c.index, 1));
        EXPECT_GT(MixedBlocksOfText(scaled), 0);
    }
}

TEST_F(ColorRowScaleTest, TheClosedControlKeepsItsSwatchAndWritesItsTextAtDevicePixels)
{
    const QImage scaled = Field(Ratio);
    EXPECT_EQ(scaled.devicePixelRatio(), Ratio);
    ExpectSwatchIsTheLogicalOneInBlocks(scaled, Field(1));
    EXPECT_GT(MixedBlocksOfText(scaled), 0);
}

} // namespace
