// Painting the history plot in its widget.
#include "shell/widgets/HistoryPlotView.h"

#include "shell/widgets/DrawingAccessible.h"

#include <QFontMetricsF>
#include <QPainter>

// Keeps the games and the legend's words and paints them as a plot. Each setter stores its values
// and asks for a repaint. The layout is worked out anew at each paint, so it follows the widget's
// size and font with no cached copy to refresh.
HistoryPlotView::HistoryPlotView(QWidget* parent)
    : QWidget(parent)
{
    InstallDrawingAccessible();
    setMinimumSize(300, 180);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void HistoryPlotView::SetGames(std::vector<HistoryGame> games)
{
    games_ = std::move(games);
    update();
}

void HistoryPlotView::SetLabels(const QString& playTime, const QString& reaction, const QString& best)
{
    playTime_ = playTime;
    reaction_ = reaction;
    best_ = best;
    update();
}

HistoryPlotLayout HistoryPlotView::Layout() const
{
    // The inset of 4 pixels a side leaves a 300 by 180 widget a 292 by 172 area.
    return LayOutHistoryPlot(
        games_, QRectF(rect()).adjusted(4, 4, -4, -4), QFontMetricsF(font()), {playTime_, reaction_, best_});
}

void HistoryPlotView::paintEvent(QPaintEvent*)
{
    if (games_.empty())
        return;
    QPainter painter(this);
    HistoryPlotLook look = HistoryPlotLook::For(palette());
    // The same words Layout() is given, so layout and painting agree.
    look.PlayTimeLabel = playTime_;
    look.ReactionLabel = reaction_;
    look.BestLabel = best_;
    PaintHistoryPlot(painter, Layout(), look);
}
