// The plot of the history in the statistics window, a widget that paints
// with QPainter in its palette.
#pragma once

#include "game/GameHistory.h"
#include "view/HistoryPlot.h"

#include <QWidget>

#include <vector>

class HistoryPlotView : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPlotView(QWidget* parent = nullptr);
    void SetGames(std::vector<HistoryGame> games);
    // The legend's words: play time, mean reaction, best time.
    void SetLabels(const QString& playTime, const QString& reaction, const QString& best);
    QSize sizeHint() const override { return QSize(420, 240); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The layout of the games in the widget's current size and font.
    HistoryPlotLayout Layout() const;

    std::vector<HistoryGame> games_;
    QString playTime_;
    QString reaction_;
    QString best_;
};
