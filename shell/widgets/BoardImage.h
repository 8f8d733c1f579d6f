// The board image control: shows the board painter's image unscaled from its
// top-left corner and reports every mouse press with its pixel position.
#pragma once

#include "view/BoardPainter.h"

#include <QRegion>
#include <QWidget>

class BoardImage : public QWidget {
    Q_OBJECT
public:
    explicit BoardImage(QWidget* parent = nullptr);

    // The board shown; owned by the caller and drawn at every repaint.
    void SetBoard(const BoardPainter* board)
    {
        board_ = board;
        update();
    }

    // The board is never larger than the desktop it is shown on: a picture
    // is fitted to the work area anyway, and a window beyond the desktop
    // could only be a definition's mistake, costing a backing store of that
    // size. These hide QWidget's setters of the same names, through which the
    // window gives the board a definition's client size; larger values are
    // clamped, negative ones are 0.
    void setFixedWidth(int width);
    void setFixedHeight(int height);
    // The board changed inside area: repainted at the window's next frame.
    void ShowChanged(const QRect& area);
    // Paints and hands over now what changed and is not painted yet.
    void PaintDueNow();

    // The largest size the board takes: the virtual desktop's, or the window
    // system's 32767 pixels a side when there is no screen.
    static QSize LargestSize();

Q_SIGNALS:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The end of a repaint of `area` (the board's pixels, already drawn).
    void Painted(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const BoardPainter* board_ = nullptr;
    // What changed since it was last painted.
    QRegion due_;
};
