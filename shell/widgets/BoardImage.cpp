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

void BoardImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    const QRect shown = board_ ? area & QRect(QPoint(0, 0), board_->BoardSize()) : QRect();
    // A beat's or a press's area is one strip; the whole board (a first frame,
    // an uncovered window) goes in strips of about 256 kB.
    constexpr int stripPixels = 64 * 1024;
    const int stripRows = shown.isEmpty() ? 0 : std::max(1, std::min(shown.height(), stripPixels / shown.width()));
    for (int top = shown.top(); top <= shown.bottom(); top += stripRows) {
        const QSize size(shown.width(), std::min(stripRows, shown.bottom() + 1 - top));
        if (strip_.width() < size.width() || strip_.height() < size.height())
            strip_ = QImage(size.expandedTo(strip_.size()), QImage::Format_RGB32);
        const QPoint origin(shown.left(), top);
        // Rendered into the strip's top-left corner: the rest of it is not drawn.
        QImage part(strip_.bits(), size.width(), size.height(), strip_.bytesPerLine(), QImage::Format_RGB32);
        board_->Render(part, origin);
        painter.drawImage(origin, part);
    }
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
