// The minimal program's running game: an N x N grid over its picture, a random
// covered cell lit at every beat, a press on the lit cell uncovering it, a
// play clock refreshed every 900 ms and, when asked, the score texts set at
// every counted press.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QLabel;

// Shows its board image unscaled; each beat repaints only the cell it covers
// again and the cell it lights, and a hit only its cell, like the game's board.
// The lit cell's frame is the game's (grey and white, black and silver), so a
// tool that finds the lit cell on the screen finds it alike in both.
class MinimalBeatingBoard : public QWidget {
public:
    // panels: the play clock, the uncovered cells and the hit rate; the last
    // two are written only with setScore.
    MinimalBeatingBoard(const QImage& picture, const QList<QLabel*>& panels, int cells, int beatMs, bool setScore);

    // The whole picture, as a finished game shows it.
    void ShowWholePicture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect CellRect(int cell) const;
    int CellAt(QPoint at) const;
    enum class Look { Covered, Lit, Uncovered };
    void PaintCell(int cell, Look look);
    void Beat();
    void ShowPlayTime();
    void ShowScore();

    const int cells_;
    const bool setScore_;
    QImage picture_;
    QImage board_;
    QList<QLabel*> panels_;
    QTimer beat_;
    QTimer clock_;
    QElapsedTimer played_;
    QRandomGenerator random_;
    QVector<bool> uncovered_;
    int litCell_ = -1;
    int clicks_ = 0;
    int hits_ = 0;
};
