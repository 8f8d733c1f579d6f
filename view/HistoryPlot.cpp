// Laying out and painting the history plot.
#include "view/HistoryPlot.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>

namespace {

// Markers only while they stay apart; a long history is a line.
constexpr std::size_t kMostMarkers = 80;

qreal Lightness(const QColor& colour)
{
    return colour.lightnessF();
}

// The box is 6 px wide and centred on the point; outline and fill come from the pen and brush the
// caller has set.
void Marker(QPainter& painter, const QPointF& at, bool square)
{
    const QRectF box(at.x() - 3, at.y() - 3, 6, 6);
    if (square)
        painter.drawRect(box);
    else
        painter.drawEllipse(box);
}

} // namespace

// Tries 1, 2, 5, 10, 20, 50 and so on in rising order, so the first that fits is the smallest: 37
// gives 50. The result is at least 1, which lets the layout divide by it.
std::int64_t RoundAxisTop(std::int64_t value)
{
    std::int64_t power = 1;
    while (true) {
        for (const std::int64_t step : {1, 2, 5})
            if (step * power >= value)
                return step * power;
        power *= 10;
    }
}

// The order matters: the tick labels' widths fix the area's sides, the legend's rows fix its top,
// and only then can points and ticks be given positions.
HistoryPlotLayout LayOutHistoryPlot(const std::vector<HistoryGame>& games, const QRectF& bounds,
    const QFontMetricsF& metrics, const QStringList& legend)
{
    HistoryPlotLayout layout;
    std::int64_t longestMs = 0;
    std::int64_t slowestMs = 0;
    for (const HistoryGame& game : games) {
        longestMs = std::max(longestMs, game.PlayMs.value_or(0));
        slowestMs = std::max(slowestMs, game.ReactionMs.value_or(0));
    }
    // Rounds up to whole seconds first, so that no point rises above the area: 5400 ms becomes 6 s
    // and the top 10 s, where plain division would give 5 s and a top below the value.
    layout.TopSeconds = RoundAxisTop((longestMs + 999) / 1000);
    layout.TopReactionMs = RoundAxisTop(slowestMs);

    // The axes' numbers: the bottom, the middle and the top. The middle one of
    // an odd top ("2.5 s") is the widest, so each side makes room for its own.
    qreal leftWidest = 0;
    qreal rightWidest = 0;
    for (int k = 0; k <= 2; ++k) {
        // Y stays 0 until the area is known and is filled in at the end. Dividing by 2.0 keeps the
        // half: a top of 5 gives 0, 2.5 and 5.
        layout.LeftTicks.push_back({0, QStringLiteral("%1 s").arg(QString::number(layout.TopSeconds * k / 2.0))});
        layout.RightTicks.push_back({0, QStringLiteral("%1 ms").arg(QString::number(layout.TopReactionMs * k / 2.0))});
        leftWidest = std::max(leftWidest, metrics.horizontalAdvance(layout.LeftTicks.back().Label));
        rightWidest = std::max(rightWidest, metrics.horizontalAdvance(layout.RightTicks.back().Label));
    }
    // The 8 px hold the gap of 5 px that PaintHistoryPlot leaves between axis and number, with 3
    // px to spare at the edge.
    const qreal left = bounds.left() + leftWidest + 8;
    const qreal right = bounds.right() - rightWidest - 8;
    // The legend's entries, a row after another while the words need it.
    const qreal rowHeight = metrics.height() + 4;
    qreal entryX = left;
    int rows = 1;
    // Three at most, because the painter looks up words and colours by this index in arrays of
    // three.
    for (int series = 0; series < legend.size() && series < 3; ++series) {
        // A skipped entry still uses up its index, so the later ones keep their own colour and
        // words.
        if (legend[series].isEmpty())
            continue;
        // 22 px is where the painter starts the words: a sample of 18 px and a gap of 4.
        const qreal width = 22 + metrics.horizontalAdvance(legend[series]);
        // The first entry stays in the first row even when it is too wide, since a new row would
        // not help it. Further rows start at the bounds' left edge, not at the axis, to gain room.
        if (entryX + width > bounds.right() && !layout.Legend.empty()) {
            ++rows;
            entryX = bounds.left();
        }
        layout.Legend.push_back({series, QPointF(entryX, bounds.top() + rows * rowHeight - 4 - metrics.descent())});
        entryX += width + 16;
    }
    const qreal top = bounds.top() + rows * rowHeight + 4;
    const qreal bottom = bounds.bottom() - metrics.height() - 6; // the game numbers
    // Keeps the area at least 1 px wide and high when the bounds are too small for the labels, so
    // it never turns inside out.
    layout.Area = QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    layout.Bounds = bounds;

    const QRectF& area = layout.Area;
    // A lone game sits in the middle, which also avoids dividing by zero. Five games on 400 px lie
    // at 0, 100, 200, 300 and 400 from the left.
    const auto x = [&](std::size_t k) {
        return games.size() < 2 ? area.center().x() : area.left() + area.width() * k / (games.size() - 1);
    };
    std::optional<std::int64_t> best;
    for (std::size_t k = 0; k < games.size(); ++k) {
        const HistoryGame& game = games[k];
        const std::int64_t ms = game.PlayMs.value_or(0);
        // Pixel rows grow downwards, so the height is taken off the bottom: 5000 ms under a top of
        // 20 s in an area 200 px high lies 50 px above the axis.
        const QPointF point(x(k), area.bottom() - area.height() * ms / (layout.TopSeconds * 1000.0));
        layout.PlayTime.push_back(point);
        if (!best || ms < *best) {
            best = ms;
            layout.Best = point;
        }
        // A game without a reaction adds no point, but x still counts it, so each reaction stays
        // in line with its own game's play time.
        if (game.ReactionMs)
            layout.Reaction.emplace_back(
                x(k), area.bottom() - area.height() * *game.ReactionMs / double(layout.TopReactionMs));
    }
    for (int k = 0; k <= 2; ++k) {
        const qreal y = area.bottom() - area.height() * k / 2;
        layout.LeftTicks[k].Y = y;
        layout.RightTicks[k].Y = y;
    }
    if (!games.empty()) {
        layout.FirstLabel = QStringLiteral("1");
        layout.LastLabel = QString::number(games.size());
    }
    return layout;
}

// The three legend words are left empty here; the caller fills them in.
HistoryPlotLook HistoryPlotLook::For(const QPalette& palette)
{
    HistoryPlotLook look;
    look.Text = palette.color(QPalette::WindowText);
    const bool dark = Lightness(palette.color(QPalette::Window)) < 0.5;
    // Blue and vermilion on a light window, sky blue and orange on a dark
    // one: each at least 3:1 against its background.
    look.PlayTime = dark ? QColor(0x56B4E9) : QColor(0x0072B2);
    look.Reaction = dark ? QColor(0xE69F00) : QColor(0xD55E00);
    look.Best = look.Text;
    return look;
}

// Expects the painter to carry the font the layout was measured with, as the margins and legend
// places were computed from its metrics.
void PaintHistoryPlot(QPainter& painter, const HistoryPlotLayout& layout, const HistoryPlotLook& look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    const QRectF& area = layout.Area;

    // Axes and their numbers.
    painter.setPen(QPen(look.Text, 1));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    painter.drawLine(area.bottomRight(), area.topRight());
    for (const PlotTick& tick : layout.LeftTicks) {
        painter.drawLine(QPointF(area.left() - 3, tick.Y), QPointF(area.left(), tick.Y));
        const qreal width = metrics.horizontalAdvance(tick.Label);
        // Right-aligned against the axis; half the ascent brings the digits' middle roughly level
        // with the tick.
        painter.drawText(QPointF(area.left() - 5 - width, tick.Y + metrics.ascent() / 2 - 1), tick.Label);
    }
    for (const PlotTick& tick : layout.RightTicks) {
        painter.drawLine(QPointF(area.right(), tick.Y), QPointF(area.right() + 3, tick.Y));
        painter.drawText(QPointF(area.right() + 5, tick.Y + metrics.ascent() / 2 - 1), tick.Label);
    }
    const qreal numbers = area.bottom() + 3 + metrics.ascent();
    if (!layout.FirstLabel.isEmpty())
        painter.drawText(QPointF(area.left(), numbers), layout.FirstLabel);
    // With a single game both labels would read "1", so only the first is drawn.
    if (!layout.LastLabel.isEmpty() && layout.PlayTime.size() > 1)
        painter.drawText(
            QPointF(area.right() - metrics.horizontalAdvance(layout.LastLabel), numbers), layout.LastLabel);

    // The two series: solid with round markers, dashed with square ones, so
    // they differ in more than their colour.
    const bool markers = layout.PlayTime.size() <= kMostMarkers;
    // Whether markers are drawn depends on the number of games, not on this series' points, so
    // both series change to bare lines together.
    const auto series = [&](const std::vector<QPointF>& points, const QColor& colour, Qt::PenStyle style, bool square) {
        if (points.empty())
            return;
        painter.setPen(QPen(colour, 2, style, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        if (points.size() > 1)
            painter.drawPolyline(points.data(), static_cast<int>(points.size()));
        // A single point has no line to show it, so it gets its marker even in a long history.
        if (markers || points.size() == 1) {
            // A solid pen again, or the dashes of the reaction line would break up the markers'
            // outlines.
            painter.setPen(QPen(colour, 1.5));
            painter.setBrush(colour);
            for (const QPointF& point : points)
                Marker(painter, point, square);
        }
    };
    // Reaction goes first so that the play time lies on top where the two cross.
    series(layout.Reaction, look.Reaction, Qt::DashLine, true);
    series(layout.PlayTime, look.PlayTime, Qt::SolidLine, false);

    // The best time: a ring around its point.
    if (layout.Best) {
        painter.setPen(QPen(look.Best, 2));
        painter.setBrush(Qt::NoBrush);
        // A radius of 7 px leaves the marker, which reaches 3 px from the point, visible inside
        // the ring.
        painter.drawEllipse(*layout.Best, 7, 7);
    }

    // The legend above the plot.
    const QString labels[] = {look.PlayTimeLabel, look.ReactionLabel, look.BestLabel};
    const QColor colours[] = {look.PlayTime, look.Reaction, look.Best};
    for (const LegendPlace& place : layout.Legend) {
        // Series picks both colour and words, so the look's words should be those whose widths the
        // layout measured.
        const QColor& colour = colours[place.Series];
        const qreal x = place.Origin.x();
        const QPointF centre(x + 9, place.Origin.y() - metrics.ascent() / 2 + 1);
        if (place.Series == 2) {
            painter.setPen(QPen(colour, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, 6, 6);
        } else {
            painter.setPen(QPen(colour, 2, place.Series == 1 ? Qt::DashLine : Qt::SolidLine));
            painter.drawLine(QPointF(x, centre.y()), QPointF(x + 18, centre.y()));
            painter.setPen(QPen(colour, 1.5));
            painter.setBrush(colour);
            Marker(painter, centre, place.Series == 1);
        }
        // The sample left its own colour in the pen, and text is drawn with the pen.
        painter.setPen(look.Text);
        painter.drawText(QPointF(x + 22, place.Origin.y()), labels[place.Series]);
    }
    painter.restore();
}
