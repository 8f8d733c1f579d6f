#include "BoardImage.h"

#include <QMouseEvent>
#include <QPainter>

BoardImage::BoardImage(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    // The board paints every pixel it owns; nothing behind it needs drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void BoardImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, palette().window());
    if (image_ && !image_->isNull())
        painter.drawImage(area.topLeft(), *image_, area);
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
