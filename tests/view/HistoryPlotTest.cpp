// The history plot from a known history: where each game's points lie, the
// best time's mark, the axes' numbers, and the plot's own pixels.
#include "view/HistoryPlot.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

// Each test builds a short history by hand with this helper, which fixes grid size and speed so
// that the games differ only in play time and reaction. LayOutHistoryPlot turns the games, the
// bounds and the font's metrics into points, ticks and legend places, and the layout tests check
// those numbers directly. The pixel tests then hand the same layout to PaintHistoryPlot and read
// the image back, so the painter must carry the font the layout was measured with.
HistoryGame Game(std::int64_t playMs, std::optional<std::int64_t> reactionMs)
{
    HistoryGame game;
    game.GridSize = 5;
    game.Speed = 500;
    game.PlayMs = playMs;
    game.ReactionMs = reactionMs;
    return game;
}

TEST(HistoryPlot, AxisTopsAreRoundNumbers)
{
    // Tops are 1, 2 or 5 times a power of ten: 11 goes up to 20, 51 to 100, while 5 and 1000-like
    // exact values would stay. Zero gives 1, so an axis never has an empty span to divide by.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {0, 1}, {1, 1}, {2, 2}, {3, 5}, {5, 5}, {6, 10}, {11, 20}, {47, 50}, {51, 100}, {432, 500}, {999, 1000}};
    for (const auto& [value, top] : cases)
        EXPECT_EQ(RoundAxisTop(value), top) << value;
}

TEST(HistoryPlot, EachGameIsAPointOnBothAxes)
{
    // The second game has no reaction, and the third and fourth tie for the best time; the checks
    // below rest on both.
    const std::vector<HistoryGame> games = {
        Game(40000, 400), Game(30000, std::nullopt), Game(20000, 300), Game(20000, 200), Game(45500, 500)};
    QFont font;
    // A size in pixels keeps the text measurements independent of the screen's resolution.
    font.setPixelSize(12);
    const HistoryPlotLayout layout = LayOutHistoryPlot(games, QRectF(0, 0, 400, 200), QFontMetricsF(font));
    EXPECT_EQ(layout.TopSeconds, 50); // 46 s rounded up
    EXPECT_EQ(layout.TopReactionMs, 500);
    const QRectF& area = layout.Area;
    ASSERT_EQ(layout.PlayTime.size(), 5u);
    ASSERT_EQ(layout.Reaction.size(), 4u) << "a game without a reaction has no point of it";
    // Five games leave four gaps: the first point stands on the left edge, the last on the right.
    const qreal step = area.width() / 4;
    for (int k = 0; k < 5; ++k)
        EXPECT_DOUBLE_EQ(layout.PlayTime[k].x(), area.left() + step * k);
    EXPECT_DOUBLE_EQ(layout.PlayTime[0].y(), area.bottom() - area.height() * 0.8);
    // Only the axis top comes from rounded seconds. The point keeps its milliseconds: 45.5 of 50 s
    // is 0.91 of the height, where 46 s would give 0.92.
    EXPECT_DOUBLE_EQ(layout.PlayTime[4].y(), area.bottom() - area.height() * 0.91);
    // Reaction[1] belongs to the third game, so it stands two steps in: a missing reaction leaves
    // a gap and does not pull later points to the left. Its 300 of 500 ms is 0.6 of the height.
    EXPECT_DOUBLE_EQ(layout.Reaction[1].x(), area.left() + step * 2);
    EXPECT_DOUBLE_EQ(layout.Reaction[1].y(), area.bottom() - area.height() * 0.6);
    ASSERT_TRUE(layout.Best);
    EXPECT_EQ(*layout.Best, layout.PlayTime[2]) << "the first of two equal best times";
    // Ticks run from the bottom up, with the middle one at half the top: 25 s of 50.
    ASSERT_EQ(layout.LeftTicks.size(), 3u);
    EXPECT_EQ(layout.LeftTicks[1].Label, QStringLiteral("25 s"));
    EXPECT_EQ(layout.RightTicks[2].Label, QStringLiteral("500 ms"));
    EXPECT_EQ(layout.LastLabel, QStringLiteral("5"));
}

// Every number of both axes lies inside the plot's bounds, the middle one of
// an odd top ("2.5 s", wider than the top's "5 s") too.
TEST(HistoryPlot, TheAxesNumbersFitBesideThePlot)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    const QRectF bounds(0, 0, 400, 200);
    // The first history gives odd tops on both axes, 4.5 s and 4 ms both rising to 5; the third
    // has no reaction at all and must still get its right-hand ticks.
    const std::vector<std::vector<HistoryGame>> histories = {
        {Game(4500, 4)}, {Game(46000, 432)}, {Game(900, std::nullopt)}, {Game(0, 0)}};
    for (const std::vector<HistoryGame>& games : histories) {
        const HistoryPlotLayout layout = LayOutHistoryPlot(games, bounds, metrics);
        // Without these counts an empty tick list would pass the loops below unchecked.
        ASSERT_EQ(layout.LeftTicks.size(), 3u);
        ASSERT_EQ(layout.RightTicks.size(), 3u);
        for (const PlotTick& tick : layout.LeftTicks) {
            // Drawn ending 5 px left of the axis.
            EXPECT_GE(layout.Area.left() - 5 - metrics.horizontalAdvance(tick.Label), bounds.left())
                << tick.Label.toStdString();
        }
        for (const PlotTick& tick : layout.RightTicks) {
            // Drawn from 5 px right of the axis.
            EXPECT_LE(layout.Area.right() + 5 + metrics.horizontalAdvance(tick.Label), bounds.right())
                << tick.Label.toStdString();
        }
    }
    const HistoryPlotLayout odd = LayOutHistoryPlot({Game(4500, 4)}, bounds, metrics);
    EXPECT_EQ(odd.LeftTicks[1].Label, QStringLiteral("2.5 s"));
    EXPECT_EQ(odd.RightTicks[1].Label, QStringLiteral("2.5 ms"));
}

TEST(HistoryPlot, OneGameStandsInTheMiddle)
{
    QFont font;
    font.setPixelSize(12);
    // A single game has no gap to divide the width by, so it needs a place of its own.
    const HistoryPlotLayout layout = LayOutHistoryPlot({Game(12000, 250)}, QRectF(0, 0, 300, 150), QFontMetricsF(font));
    ASSERT_EQ(layout.PlayTime.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.PlayTime[0].x(), layout.Area.center().x());
}

TEST(HistoryPlot, ThePlotsPixelsShowBothSeriesAndTheBestMark)
{
    // The first game's points coincide, 40 of 50 s and 400 of 500 ms both being 0.8 of the height.
    // The colour check there also requires play times to lie on top of reactions.
    const std::vector<HistoryGame> games = {Game(40000, 400), Game(20000, 300), Game(50000, 250)};
    QImage image(400, 200, QImage::Format_RGB32);
    QPalette light;
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    image.fill(Qt::white);
    QFont font;
    font.setPixelSize(12);
    HistoryPlotLayout layout;
    {
        // The inner block ends the painter before any pixel is read; the layout is declared
        // outside it because the checks need its points.
        QPainter painter(&image);
        painter.setFont(font);
        layout = LayOutHistoryPlot(games, QRectF(0, 0, 400, 200), QFontMetricsF(font));
        PaintHistoryPlot(painter, layout, HistoryPlotLook::For(light));
    }
    const HistoryPlotLook look = HistoryPlotLook::For(light);
    const auto at = [&](const QPointF& point) { return QColor(image.pixel(point.toPoint())); };
    // Each marker's centre has its series' colour.
    EXPECT_EQ(at(layout.PlayTime[0]), look.PlayTime);
    EXPECT_EQ(at(layout.PlayTime[2]), look.PlayTime);
    EXPECT_EQ(at(layout.Reaction[2]), look.Reaction);
    // The ring of the best time, 7 px to the right of its point.
    const QColor ring = at(*layout.Best + QPointF(7, 0));
    // A bound on lightness, not an exact black, leaves room for smoothed edges blending with the
    // white window.
    EXPECT_LT(ring.lightness(), 100) << "the best time's ring is in the text colour";
    // Outside the plot area and its labels, nothing is painted.
    EXPECT_EQ(at(QPointF(layout.Area.center().x(), layout.Area.bottom() + 2)), QColor(Qt::white));
}

TEST(HistoryPlot, TheLegendStaysInsideItsBounds)
{
    // Long words in a narrow plot: nothing is painted past the right edge.
    QImage image(260, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font;
    font.setPixelSize(12);
    QPalette light;
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    HistoryPlotLook look = HistoryPlotLook::For(light);
    // The same words go to the layout, which measures them, and to the look, which paints them; if
    // they differed, the rows would be broken for other widths.
    look.PlayTimeLabel = QStringLiteral("Spielzeit");
    look.ReactionLabel = QStringLiteral("mittlere Reaktion");
    look.BestLabel = QStringLiteral("Bestzeit");
    {
        QPainter painter(&image);
        painter.setFont(font);
        // The bounds end at 200 in an image 260 wide, so text running over lands in the spare
        // strip, where the last loop finds it.
        const HistoryPlotLayout layout = LayOutHistoryPlot({Game(40000, 400), Game(20000, 300)}, QRectF(0, 0, 200, 160),
            QFontMetricsF(font), {look.PlayTimeLabel, look.ReactionLabel, look.BestLabel});
        ASSERT_EQ(layout.Legend.size(), 3u);
        EXPECT_GT(layout.Legend[2].Origin.y(), layout.Legend[0].Origin.y()) << "the legend takes a second row";
        EXPECT_GT(layout.Area.top(), layout.Legend.back().Origin.y()) << "the plot begins below it";
        PaintHistoryPlot(painter, layout, look);
    }
    for (int x = 201; x < 260; ++x)
        for (int y = 0; y < 160; ++y)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST(HistoryPlot, TheSeriesColoursReadOnLightAndDarkWindows)
{
    // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // The ratio runs from 1 for equal colours to 21 for black on white, in either order of
    // arguments. WCAG asks 3 for graphics and 4.5 for normal text, the limits used below.
    const auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a);
        const double lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    for (const QColor window : {QColor(Qt::white), QColor(0xEFEFEF), QColor(0x2B2B2B), QColor(Qt::black)}) {
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, window.lightness() < 128 ? Qt::white : Qt::black);
        const HistoryPlotLook look = HistoryPlotLook::For(palette);
        EXPECT_GE(contrast(look.PlayTime, window), 3.0) << window.name().toStdString();
        EXPECT_GE(contrast(look.Reaction, window), 3.0) << window.name().toStdString();
        EXPECT_GE(contrast(look.Text, window), 4.5) << window.name().toStdString();
    }
}

} // namespace
