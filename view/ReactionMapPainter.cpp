// Painting the reaction map and its legend.
#include "view/ReactionMapPainter.h"

#include "view/BoardGeometry.h"
#include "view/ReactionScale.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

// How strongly a cell's colour covers its piece of the picture.
constexpr int kTintAlpha = 165;
// Ticks must lie within ReactionScaleFastMs to ReactionScaleSlowMs, since their position is not
// clamped and one outside would be drawn off the ramp.
constexpr int kLegendTicks[] = {150, 300, 500, 750, 1000};

} // namespace

// Width and height are differences between neighbouring grid lines, so adjoining cells share an
// edge exactly. The last column asks for grid line gridSize.
QRectF CellArea(const QSize& picture, int gridSize, int column, int row)
{
    const BoardGeometry geometry{picture.width(), picture.height(), gridSize};
    const qreal left = geometry.GridLineX(column);
    const qreal top = geometry.GridLineY(row);
    return QRectF(left, top, geometry.GridLineX(column + 1) - left, geometry.GridLineY(row + 1) - top);
}

qreal ReactionLegendHeight(const QPainter& painter)
{
    const QFontMetricsF metrics(painter.font());
    // Gap, swatch, gap to the labels, text, bottom margin: a font 16 high gives 46. These numbers
    // repeat the offsets used in PaintReactionMap, so change both together.
    return 8 + 14 + 4 + metrics.height() + 4;
}

QRectF ReactionMapPictureRect(const QSize& picture, const QRectF& bounds, qreal legendHeight)
{
    // Guards the divisions below; the caller takes the empty result as no picture to draw.
    if (picture.isEmpty())
        return {};
    const QRectF room(bounds.left(), bounds.top(), bounds.width(), std::max<qreal>(0, bounds.height() - legendHeight));
    // The tighter direction decides. A 400 x 300 picture in a 1000 x 500 room gives min(2.5, 1.67,
    // 2), so it fills the height and is about 667 wide. A room of zero height gives scale 0 and an
    // empty rectangle.
    const qreal scale = std::min({room.width() / picture.width(), room.height() / picture.height(), 2.0});
    const QSizeF size(picture.width() * scale, picture.height() * scale);
    return QRectF(QPointF(room.left() + (room.width() - size.width()) / 2, room.top()), size);
}

void PaintReactionMap(QPainter& painter, const QRectF& bounds, const QImage& picture, const GameReactions& game,
    const ReactionMapLook& look)
{
    // Pairs with the restore at the end, so the caller keeps its own pen and render hints.
    painter.save();
    const qreal legendHeight = ReactionLegendHeight(painter);
    const QRectF target = ReactionMapPictureRect(picture.size(), bounds, legendHeight);
    if (!target.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
        const qreal sx = target.width() / picture.width();
        const qreal sy = target.height() / picture.height();
        const auto onScreen = [&](const QRectF& area) {
            return QRectF(target.left() + area.left() * sx, target.top() + area.top() * sy, area.width() * sx,
                area.height() * sy);
        };
        const int n = game.GridSize;
        for (int column = 0; column < n; ++column) {
            for (int row = 0; row < n; ++row) {
                const QRectF cell = onScreen(CellArea(picture.size(), n, column, row));
                // Zero or more is a time and is tinted; a negative value other than NeverHit
                // leaves the picture bare.
                const int ms = game.CellMs(column, row);
                if (ms >= 0) {
                    QColor tint = ReactionColour(ms);
                    tint.setAlpha(kTintAlpha);
                    painter.fillRect(cell, tint);
                } else if (ms == GameReactions::NeverHit) {
                    // A light veil under the hatch: it shows on dark pictures too.
                    painter.fillRect(cell, QColor(255, 255, 255, 120));
                    painter.fillRect(cell, QBrush(look.Hatch, Qt::BDiagPattern));
                }
            }
        }
        // The grid, thin, so each tint reads as its cell.
        painter.setPen(QPen(QColor(0, 0, 0, 110), 0));
        // Inner lines only. The top-left corner of diagonal cell i lies on both vertical line i
        // and horizontal line i, so one call serves both.
        for (int i = 1; i < n; ++i) {
            const QRectF line = onScreen(CellArea(picture.size(), n, i, i));
            painter.drawLine(QPointF(line.left(), target.top()), QPointF(line.left(), target.bottom()));
            painter.drawLine(QPointF(target.left(), line.top()), QPointF(target.right(), line.top()));
        }
    }

    // The legend: the ramp from fast to slow with its times, then the mark of
    // a cell never hit.
    const QFontMetricsF metrics(painter.font());
    // The legend follows the picture's actual bottom, or starts at the top of the bounds when no
    // picture was drawn.
    const qreal top = (target.isEmpty() ? bounds.top() : target.bottom()) + 8;
    const QString neverHit = look.NeverHitLabel;
    const qreal swatch = 14;
    const qreal markWidth = neverHit.isEmpty() ? 0 : swatch + 4 + metrics.horizontalAdvance(neverHit) + 12;
    // Labels are centred on their ticks, so half the widest one is kept free at each end of the
    // ramp.
    const qreal labelRoom = metrics.horizontalAdvance(QStringLiteral("1000 ms")) / 2;
    const QRectF ramp(
        bounds.left() + labelRoom, top, std::max<qreal>(40, bounds.width() - 2 * labelRoom - markWidth), swatch);
    QLinearGradient gradient(ramp.topLeft(), ramp.topRight());
    // ReactionColour bends at its inner ramp points, so two stops would not reproduce it. Sixteen
    // steps place two in each of its eight segments; k = 8 samples 575 ms.
    for (int k = 0; k <= 16; ++k) {
        const qreal at = k / 16.0;
        gradient.setColorAt(at,
            ReactionColour(static_cast<int>(ReactionScaleFastMs + at * (ReactionScaleSlowMs - ReactionScaleFastMs))));
    }
    painter.fillRect(ramp, gradient);
    painter.setPen(QPen(look.Text, 0));
    painter.drawRect(ramp);
    for (const int ms : kLegendTicks) {
        // Linear, with fast at the left: 500 ms falls at 350 / 850, about 41% of the width.
        const qreal x =
            ramp.left() + ramp.width() * (ms - ReactionScaleFastMs) / double(ReactionScaleSlowMs - ReactionScaleFastMs);
        painter.drawLine(QPointF(x, ramp.bottom()), QPointF(x, ramp.bottom() + 3));
        const QString label = ms == ReactionScaleSlowMs ? QStringLiteral("%1 ms").arg(ms) : QString::number(ms);
        const qreal width = metrics.horizontalAdvance(label);
        // drawText takes the baseline, hence the added ascent.
        painter.drawText(QPointF(x - width / 2, ramp.bottom() + 4 + metrics.ascent()), label);
    }
    if (!neverHit.isEmpty()) {
        const QRectF mark(ramp.right() + 12, top, swatch, swatch);
        painter.fillRect(mark, QColor(255, 255, 255));
        painter.fillRect(mark, QBrush(look.Hatch, Qt::BDiagPattern));
        painter.drawRect(mark);
        // Centres the text on the swatch: ascent 12 and descent 4 put the baseline 11 below its
        // top.
        painter.drawText(
            QPointF(mark.right() + 4, top + (swatch + metrics.ascent() - metrics.descent()) / 2), neverHit);
    }
    painter.restore();
}
