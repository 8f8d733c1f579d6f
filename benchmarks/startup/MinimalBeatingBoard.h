// The minimal program's running game: a 12 x 12 grid over its picture, a random
// cell lit every 200 ms, and a play clock refreshed every 900 ms.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

class QLabel;

// Shows its board image unscaled; each beat repaints only the cell it covers
// again and the cell it lights, like the game's board.
class MinimalBeatingBoard : public QWidget {
public:
    MinimalBeatingBoard(const QImage& picture, QLabel& clockPanel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int Cells = 12;
    QRect CellRect(int cell) const;
    void PaintCell(int cell, bool lit);
    void Beat();
    void ShowPlayTime();

    QImage picture_;
    QImage board_;
    QLabel& clockPanel_;
    QTimer beat_;
    QTimer clock_;
    QElapsedTimer played_;
    QRandomGenerator random_;
    int litCell_ = -1;
};
