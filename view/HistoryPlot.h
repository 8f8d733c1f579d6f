// The plot of the history for one density, speed and mode: each game's play
// time (left axis, seconds) and mean reaction (right axis, ms), oldest game
// on the left, the best time marked. The layout is computed apart from the
// painting, so what the plot shows can be checked without pixels.
#pragma once

#include "game/GameHistory.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QFontMetricsF;
class QPainter;
class QPalette;

struct PlotTick {
    qreal Y = 0;
    QString Label;
};

// One entry of the legend: its series (0 play time, 1 reaction, 2 the best
// time's ring) and where its sample begins, on its text's baseline.
struct LegendPlace {
    int Series = 0;
    QPointF Origin;
};

struct HistoryPlotLayout {
    // The plot area inside the axes, and all the plot may paint.
    QRectF Area;
    QRectF Bounds;
    // The top of each axis: a round number at or above the largest value.
    std::int64_t TopSeconds = 0;
    std::int64_t TopReactionMs = 0;
    // One point a game, and one a game with a mean reaction.
    std::vector<QPointF> PlayTime;
    std::vector<QPointF> Reaction;
    // The best (shortest) play time, the first such game when two tie.
    std::optional<QPointF> Best;
    std::vector<PlotTick> LeftTicks;
    std::vector<PlotTick> RightTicks;
    // The legend above the plot, in as many rows as its words need.
    std::vector<LegendPlace> Legend;
    // The first and the last game's number under the axis.
    QString FirstLabel;
    QString LastLabel;
};

// The smallest of 1, 2, 5 times a power of ten at or above `value` (1 for 0).
std::int64_t RoundAxisTop(std::int64_t value);

// legend: the words of the series and of the mark, in that order (an empty
// one has no entry).
HistoryPlotLayout LayOutHistoryPlot(const std::vector<HistoryGame>& games, const QRectF& bounds,
    const QFontMetricsF& metrics, const QStringList& legend = {});

struct HistoryPlotLook {
    QColor Text; // labels and axes: the palette's window text
    QColor PlayTime;
    QColor Reaction;
    QColor Best;
    QString PlayTimeLabel; // the legend's words for each series and the mark
    QString ReactionLabel;
    QString BestLabel;
    // Series colours told apart in the palette's light or dark window
    // (Okabe and Ito's colour-blind safe set).
    static HistoryPlotLook For(const QPalette& palette);
};

void PaintHistoryPlot(QPainter& painter, const HistoryPlotLayout& layout, const HistoryPlotLook& look);
