// The reaction map of the statistics window: the last game's reaction times
// over its picture, a widget that paints with QPainter in its palette.
#pragma once

#include "game/GameReactions.h"

#include <QImage>
#include <QWidget>

#include <optional>

class ReactionMapView : public QWidget {
    Q_OBJECT
public:
    explicit ReactionMapView(QWidget* parent = nullptr);
    // The game and its picture; nothing shows without a game.
    void SetGame(const std::optional<GameReactions>& game, const QImage& picture);
    void SetNeverHitLabel(const QString& label);
    QSize sizeHint() const override { return QSize(360, 300); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<GameReactions> game_;
    QImage picture_;
    QString neverHit_;
};
