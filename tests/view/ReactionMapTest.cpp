// The reaction colour scale for known times, and the map painted from a
// known game: tinted cells, the hatch of a cell never hit, a cell hit
// without a time left as the picture shows it.
#include "view/ReactionMapPainter.h"
#include "view/ReactionScale.h"

#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(ReactionScale, KnownTimesHaveKnownColours)
{
    struct Case {
        int ms;
        QRgb colour;
    };
    const Case cases[] = {
        {150, 0xFDE725}, // fast: viridis's light end
        {1000, 0x440154}, // slow: its dark end
        {575, 0x26828E}, // half way: its middle
        {10, 0xFDE725}, // clamped
        {0, 0xFDE725}, {-5, 0xFDE725}, {5000, 0x440154}, {256, 0x6DCD59}, // 150 + 850 / 8: the next sample
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(ReactionColour(c.ms).rgb() & 0xFFFFFF, c.colour);
    }
}

TEST(ReactionScale, SlowerIsAlwaysDarker)
{
    // One direction of lightness, so the order reads without hue at all.
    double previous = 2.0;
    for (int ms = ReactionScaleFastMs; ms <= ReactionScaleSlowMs; ms += 25) {
        const QColor colour = ReactionColour(ms);
        const double luminance = 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
        EXPECT_LT(luminance, previous) << ms;
        previous = luminance;
    }
}

TEST(ReactionMap, CellsAreTintedHatchedOrLeftByTheirHits)
{
    // A grey 40 x 40 picture, 2 x 2 cells of 20 px, drawn at its own size.
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(QColor(128, 128, 128));
    GameReactions game;
    game.GridSize = 2;
    game.Cells = {150, GameReactions::NoTime, 1000, GameReactions::NeverHit}; // [column * 2 + row]
    QImage canvas(40, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        PaintReactionMap(painter, QRectF(0, 0, 40, 200), picture, game, ReactionMapLook{Qt::black, Qt::black, {}});
    }
    const auto tinted = [](QRgb under, QRgb tint) {
        const auto mix = [](int a, int b) { return (b * 165 + a * (255 - 165) + 127) / 255; };
        return qRgb(mix(qRed(under), qRed(tint)), mix(qGreen(under), qGreen(tint)), mix(qBlue(under), qBlue(tint)));
    };
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2
            && std::abs(qBlue(a) - qBlue(b)) <= 2;
    };
    const QRgb grey = qRgb(128, 128, 128);
    EXPECT_TRUE(near(canvas.pixel(5, 5), tinted(grey, 0xFDE725))) << std::hex << canvas.pixel(5, 5); // (0,0) fast
    EXPECT_TRUE(near(canvas.pixel(5, 25), grey)) << "(0,1) hit without a time";
    EXPECT_TRUE(near(canvas.pixel(25, 5), tinted(grey, 0x440154))) << "(1,0) slow";
    // (1,1) never hit: hatched in black over a light veil.
    int black = 0;
    int veiled = 0;
    const QRgb veil = qRgb(128 + (127 * 120 + 127) / 255, 128 + (127 * 120 + 127) / 255, 128 + (127 * 120 + 127) / 255);
    for (int x = 22; x < 38; ++x)
        for (int y = 22; y < 38; ++y) {
            black += canvas.pixel(x, y) == qRgb(0, 0, 0);
            veiled += near(canvas.pixel(x, y), veil);
        }
    EXPECT_GT(black, 10);
    EXPECT_GT(veiled, 100);
}

TEST(ReactionMap, ThePictureKeepsItsShapeInAnyRoom)
{
    const QRectF wide = ReactionMapPictureRect(QSize(300, 200), QRectF(0, 0, 1000, 240), 40);
    EXPECT_EQ(wide, QRectF(350, 0, 300, 200));
    const QRectF narrow = ReactionMapPictureRect(QSize(300, 200), QRectF(10, 20, 150, 400), 40);
    EXPECT_EQ(narrow, QRectF(10, 20, 150, 100));
    // Never more than twice its size.
    EXPECT_EQ(ReactionMapPictureRect(QSize(30, 20), QRectF(0, 0, 1000, 1000), 0).size(), QSizeF(60, 40));
}

} // namespace
