// The minimal program's running game, the yardstick for the game's CPU.
#include "MinimalBeatingBoard.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

// Keeps two images of equal size: the picture, and a board drawn from it cell by cell. The
// constructor covers every cell, then starts two timers; from there the event loop drives
// everything. Beat changes the board image through PaintCell and asks for a repaint of just those
// rectangles, which paintEvent copies to the widget. The clock timer writes into the caller's
// label, so that label has to outlive it.
MinimalBeatingBoard::MinimalBeatingBoard(const QImage& picture, QLabel& clockPanel)
    : picture_(picture.convertToFormat(QImage::Format_RGB32))
    , board_(picture_.size(), QImage::Format_RGB32)
    , clockPanel_(clockPanel)
    , random_(QRandomGenerator::securelySeeded())
{
    // Qt then skips erasing the background, which holds only because paintEvent fills the whole
    // exposed area from a board of the widget's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(picture_.size());
    for (int cell = 0; cell < Cells * Cells; ++cell)
        PaintCell(cell, false);
    // The same timers as the game: an even beat, a coarse clock.
    beat_.setTimerType(Qt::PreciseTimer);
    connect(&beat_, &QTimer::timeout, this, [this] { Beat(); });
    beat_.start(200);
    connect(&clock_, &QTimer::timeout, this, [this] { ShowPlayTime(); });
    clock_.start(900);
    played_.start();
    // The timer first fires after 900 ms, so the label gets its 0:00:00 here; played_ must already
    // be running.
    ShowPlayTime();
}

QRect MinimalBeatingBoard::CellRect(int cell) const
{
    const int column = cell % Cells, row = cell / Cells;
    const int left = column * board_.width() / Cells, top = row * board_.height() / Cells;
    // Multiplying before dividing spreads the remainder without gaps: at width 640, column 1 spans
    // 53 to 105 and column 2 spans 106 to 159.
    const int right = (column + 1) * board_.width() / Cells, bottom = (row + 1) * board_.height() / Cells;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void MinimalBeatingBoard::PaintCell(int cell, bool lit)
{
    const QRect area = CellRect(cell);
    QPainter painter(&board_);
    if (lit) {
        // The picture's piece in a raised frame.
        painter.drawImage(area.topLeft(), picture_, area);
        painter.setPen(Qt::gray);
        painter.drawLine(area.topLeft(), area.topRight());
        painter.drawLine(area.topLeft(), area.bottomLeft());
        painter.setPen(Qt::black);
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(area.topRight(), area.bottomRight());
    } else {
        // A covered cell: background and grid line.
        painter.fillRect(area, Qt::gray);
        painter.setPen(Qt::red);
        // A one-pixel pen draws a rectangle one pixel wider and higher than given, hence the -1 to
        // stay inside the cell.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

void MinimalBeatingBoard::Beat()
{
    // Nothing is lit before the first beat. Covering comes before the draw, so drawing the same
    // cell again still leaves it lit.
    if (litCell_ >= 0) {
        PaintCell(litCell_, false);
        update(CellRect(litCell_));
    }
    litCell_ = random_.bounded(Cells * Cells);
    PaintCell(litCell_, true);
    update(CellRect(litCell_));
}

void MinimalBeatingBoard::ShowPlayTime()
{
    const qint64 seconds = played_.elapsed() / 1000;
    clockPanel_.setText(QString::number(seconds / 3600) + u':'
        + QString::number(seconds / 60 % 60).rightJustified(2, u'0') + u':'
        + QString::number(seconds % 60).rightJustified(2, u'0'));
}

void MinimalBeatingBoard::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect() & board_.rect();
    painter.drawImage(area.topLeft(), board_, area);
}
