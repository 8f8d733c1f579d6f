// The reaction map: a game's picture with each cell tinted by its last hit's
// reaction time, cells never hit hatched, and the scale's legend in ms.
#pragma once

#include "game/GameReactions.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

struct ReactionMapLook {
    QColor Text; // the legend's labels: the palette's window text
    QColor Hatch; // the mark of a cell never hit
    QString NeverHitLabel;
};

// Where the picture goes inside `bounds` (its own aspect, centred, never
// enlarged past twice its size) with room for the legend below.
QRectF ReactionMapPictureRect(const QSize& picture, const QRectF& bounds, qreal legendHeight);
// The legend's height for the painter's font.
qreal ReactionLegendHeight(const QPainter& painter);

// Paints the map of `game` over `picture` into `bounds`.
void PaintReactionMap(QPainter& painter, const QRectF& bounds, const QImage& picture, const GameReactions& game,
    const ReactionMapLook& look);

// The cell's rectangle in the picture's own pixels (the board's grid lines).
QRectF CellArea(const QSize& picture, int gridSize, int column, int row);
