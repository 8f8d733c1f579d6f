// The two drawings of the statistics window: the reaction map and the plot of
// the history, each a widget that paints with QPainter in its palette.
#pragma once

#include "game/GameHistory.h"
#include "game/ReactionWatch.h"
#include "view/HistoryPlot.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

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

class HistoryPlotView : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPlotView(QWidget* parent = nullptr);
    void SetGames(std::vector<HistoryGame> games);
    // The legend's words: play time, mean reaction, best time.
    void SetLabels(const QString& playTime, const QString& reaction, const QString& best);
    const std::vector<HistoryGame>& Games() const { return games_; }
    // The layout the last paint used (for tests and the accessible text).
    HistoryPlotLayout Layout() const;
    QSize sizeHint() const override { return QSize(420, 240); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<HistoryGame> games_;
    QString playTime_;
    QString reaction_;
    QString best_;
};
