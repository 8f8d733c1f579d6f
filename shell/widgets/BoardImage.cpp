// The board image control: paints the board and reports presses.
#include "shell/widgets/BoardImage.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include <algorithm>

BoardImage::BoardImage(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    // The board paints every pixel it owns; nothing behind it needs drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void BoardImage::ShowChanged(const QRect& area)
{
    due_ += area;
    update(area);
}

void BoardImage::PaintDueNow()
{
    if (!due_.isEmpty())
        repaint(due_);
}

void BoardImage::paintEvent(QPaintEvent* event)
{
    due_ -= event->region();
    QPainter painter(this);
    const QRect area = event->rect();
    const QImage* board = board_ ? &board_->Board() : nullptr;
    const QRect shown = board ? area & board->rect() : QRect();
    // One pixel of the board a logical pixel, unsmoothed: on a scaled screen
    // the board is scaled whole.
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), *board, shown);
    // Only what the image does not cover needs the background: a beat's
    // update lies wholly inside the image.
    for (const QRect& rest : QRegion(area).subtracted(shown))
        painter.fillRect(rest, palette().window());
    painter.end();
    // Painted: a lit cell in this area is what the player reacts to from now.
    Q_EMIT Painted(area);
}

void BoardImage::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Q_EMIT MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

// The second press of a quick double press is a press of its own.
void BoardImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

QSize BoardImage::LargestSize()
{
    constexpr int windowSystemLimit = 32767;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen ? screen->virtualSize() : QSize();
    if (desktop.isEmpty())
        return QSize(windowSystemLimit, windowSystemLimit);
    return desktop.boundedTo(QSize(windowSystemLimit, windowSystemLimit));
}

void BoardImage::setFixedWidth(int width)
{
    QWidget::setFixedWidth(std::clamp(width, 0, LargestSize().width()));
}

void BoardImage::setFixedHeight(int height)
{
    QWidget::setFixedHeight(std::clamp(height, 0, LargestSize().height()));
}
