// Painting the reaction map in its widget.
#include "shell/widgets/ReactionMapView.h"

#include "shell/widgets/DrawingAccessible.h"
#include "view/ReactionMapPainter.h"

#include <QPainter>

// Keeps one game's reactions with its picture and paints them as a map over the whole widget. The
// setters only store and ask for a repaint; whether there is anything to draw is decided at paint
// time.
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
    // The optional is tested first, as HasMap() needs a game; if any test fails, only the widget's
    // background shows.
    if (!game_ || !game_->HasMap() || picture_.isNull())
        return;
    QPainter painter(this);
    const QColor text = palette().color(QPalette::WindowText);
    PaintReactionMap(painter, QRectF(rect()), picture_, *game_, ReactionMapLook{text, Qt::black, neverHit_});
}
