// Painting the reaction map and the history plot in their widgets.
#include "shell/widgets/HistoryPlotView.h"

#include "view/ReactionMapPainter.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>

namespace {

// Both drawings are pictures to a screen reader, named by their accessible
// names and described by their figures, not empty fillers.
QAccessibleInterface* DrawingAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("ReactionMapView") || className == QLatin1String("HistoryPlotView"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

void InstallDrawingAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(&DrawingAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace

ReactionMapView::ReactionMapView(QWidget* parent)
    : QWidget(parent)
{
    InstallDrawingAccessible();
    setMinimumSize(240, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ReactionMapView::SetGame(const std::optional<GameReactions>& game, const QImage& picture)
{
    game_ = game;
    picture_ = picture;
    update();
}

void ReactionMapView::SetNeverHitLabel(const QString& label)
{
    neverHit_ = label;
    update();
}

void ReactionMapView::paintEvent(QPaintEvent*)
{
    if (!game_ || !game_->HasMap() || picture_.isNull())
        return;
    QPainter painter(this);
    const QColor text = palette().color(QPalette::WindowText);
    PaintReactionMap(painter, QRectF(rect()), picture_, *game_, ReactionMapLook{text, Qt::black, neverHit_});
}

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
    return LayOutHistoryPlot(
        games_, QRectF(rect()).adjusted(4, 4, -4, -4), QFontMetricsF(font()), {playTime_, reaction_, best_});
}

void HistoryPlotView::paintEvent(QPaintEvent*)
{
    if (games_.empty())
        return;
    QPainter painter(this);
    HistoryPlotLook look = HistoryPlotLook::For(palette());
    look.PlayTimeLabel = playTime_;
    look.ReactionLabel = reaction_;
    look.BestLabel = best_;
    PaintHistoryPlot(painter, Layout(), look);
}
