// The minimal program's running game, the yardstick for the game's CPU and
// for the time from a press to its cell on the screen.
#include "MinimalBeatingBoard.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <tuple>

// Keeps the running board in an off-screen image, board_, which beats and presses change one cell
// at a time and paintEvent copies to the widget. PaintCell alters only that image, so Beat and
// mousePressEvent follow it with update() on the same CellRect. Both share litCell_: at most one
// cell is lit, -1 means none, and a hit clears it until a later beat. The first panel label must
// exist at construction, the next two as well with setScore.
MinimalBeatingBoard::MinimalBeatingBoard(
    const QImage& picture, const QList<QLabel*>& panels, int cells, int beatMs, bool setScore)
    : cells_(cells)
    , setScore_(setScore)
    , picture_(picture.convertToFormat(QImage::Format_RGB32))
    , board_(picture_.size(), QImage::Format_RGB32)
    , panels_(panels)
    , random_(QRandomGenerator::securelySeeded())
    , uncovered_(cells * cells, false)
{
    // Qt then erases no background, which holds because the fixed size below lets board_ cover the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(picture_.size());
    for (int cell = 0; cell < cells_ * cells_; ++cell)
        PaintCell(cell, Look::Covered);
    // The same timers as the game: an even beat, a coarse clock.
    beat_.setTimerType(Qt::PreciseTimer);
    connect(&beat_, &QTimer::timeout, this, [this] { Beat(); });
    beat_.start(beatMs);
    connect(&clock_, &QTimer::timeout, this, [this] { ShowPlayTime(); });
    clock_.start(900);
    // Must precede ShowPlayTime, since elapsed() is undefined on a timer not yet started.
    played_.start();
    ShowPlayTime();
    ShowScore();
}

QRect MinimalBeatingBoard::CellRect(int cell) const
{
    const int column = cell % cells_, row = cell / cells_;
    const int left = column * board_.width() / cells_, top = row * board_.height() / cells_;
    // These edges are inclusive and equal the next cell's left and top, so neighbours share a
    // line: 12 cells over 640 pixels put column 0 at 0 to 53 and column 1 from 53.
    const int right = (column + 1) * board_.width() / cells_, bottom = (row + 1) * board_.height() / cells_;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

int MinimalBeatingBoard::CellAt(QPoint at) const
{
    if (!board_.rect().contains(at))
        return -1;
    // Evaluated left to right, so the row is truncated before it is multiplied: with 12 cells on
    // 640 x 480, (100, 50) gives row 1, column 1, cell 13.
    return at.y() * cells_ / board_.height() * cells_ + at.x() * cells_ / board_.width();
}

void MinimalBeatingBoard::PaintCell(int cell, Look look)
{
    const QRect area = CellRect(cell);
    QPainter painter(&board_);
    switch (look) {
    case Look::Lit: {
        // The picture's piece moved in, inside a double sunken frame.
        painter.drawImage(area.topLeft() + QPoint(2, 2), picture_, area);
        const QRect outer = area, inner = area.adjusted(1, 1, -1, -1);
        for (const auto& [frame, dark, light] : {std::tuple{outer, QColor(QRgb(0x808080)), QColor(QRgb(0xFFFFFF))},
                 std::tuple{inner, QColor(QRgb(0x000000)), QColor(QRgb(0xC0C0C0))}}) {
            // The shortened sides settle the corners: top right stays dark, bottom left light.
            painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height() - 1), dark);
            painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), dark);
            painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), light);
            painter.fillRect(QRect(frame.right(), frame.top() + 1, 1, frame.height() - 1), light);
        }
        break;
    }
    case Look::Uncovered:
        painter.drawImage(area.topLeft(), picture_, area);
        painter.setPen(Qt::red);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        break;
    case Look::Covered:
        painter.fillRect(area, Qt::darkCyan);
        painter.setPen(Qt::red);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        break;
    }
}

void MinimalBeatingBoard::Beat()
{
    if (litCell_ >= 0) {
        PaintCell(litCell_, Look::Covered);
        update(CellRect(litCell_));
    }
    // Leaving out the cell just covered prevents lighting it twice running. When it is the last
    // one left, the list is empty and this beat lights nothing; the next beat lights it again.
    QVector<int> covered;
    for (int cell = 0; cell < cells_ * cells_; ++cell)
        if (!uncovered_[cell] && cell != litCell_)
            covered << cell;
    if (covered.isEmpty()) {
        litCell_ = -1;
        return;
    }
    litCell_ = covered[random_.bounded(static_cast<int>(covered.size()))];
    PaintCell(litCell_, Look::Lit);
    update(CellRect(litCell_));
}

void MinimalBeatingBoard::mousePressEvent(QMouseEvent* event)
{
    // Presses while no cell is lit do not count as clicks.
    if (litCell_ < 0)
        return;
    ++clicks_;
    const int cell = CellAt(event->position().toPoint());
    if (cell >= 0 && cell == litCell_) {
        ++hits_;
        uncovered_[cell] = true;
        // Otherwise the next beat would cover this cell again.
        litCell_ = -1;
        PaintCell(cell, Look::Uncovered);
        update(CellRect(cell));
    }
    ShowScore();
}

void MinimalBeatingBoard::ShowScore()
{
    if (!setScore_)
        return;
    panels_[1]->setText(
        QString::number(static_cast<int>(uncovered_.count(true))) + u'/' + QString::number(cells_ * cells_));
    panels_[2]->setText(QStringLiteral("Hits: %1 %").arg(clicks_ == 0 ? 0 : hits_ * 100 / clicks_));
}

void MinimalBeatingBoard::ShowWholePicture()
{
    // A further beat would paint cells over the picture.
    beat_.stop();
    clock_.stop();
    QPainter(&board_).drawImage(0, 0, picture_);
    update();
}

void MinimalBeatingBoard::ShowPlayTime()
{
    const qint64 seconds = played_.elapsed() / 1000;
    // 3725 seconds show as 1:02:05.
    panels_[0]->setText(QString::number(seconds / 3600) + u':'
        + QString::number(seconds / 60 % 60).rightJustified(2, u'0') + u':'
        + QString::number(seconds % 60).rightJustified(2, u'0'));
}

void MinimalBeatingBoard::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect() & board_.rect();
    painter.drawImage(area.topLeft(), board_, area);
}
