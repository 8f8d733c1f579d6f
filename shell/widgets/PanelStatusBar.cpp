// The status bar with its panels of stored widths.
#include "shell/widgets/PanelStatusBar.h"

#include "platform/PlatformError.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <utility>

PanelStatusBar::PanelStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

QString PanelStatusBar::Panels() const
{
    QStringList widths;
    for (const QLabel* panel : panels_)
        widths << QString::number(panel->minimumWidth());
    return widths.join(QLatin1Char(','));
}

void PanelStatusBar::SetPanels(const QString& widths)
{
    const QStringList parts = widths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() > MaxPanels)
        throw PlatformError(
            QStringLiteral("%1 status panels, at most %2 are allowed").arg(parts.size()).arg(MaxPanels));
    qDeleteAll(panels_);
    panels_.clear();
    shapeSeen_.clear();
    for (const QString& part : parts) {
        auto* panel = new QLabel(this);
        // A module's text is shown as written, never read as markup.
        panel->setTextFormat(Qt::PlainText);
        // The stored width was made for a small 8-point font; a panel grows
        // when the desktop's font needs more room, so no text is ever cut.
        // A width that does not read as a number is 0, as it always was.
        const qlonglong width = std::clamp<qlonglong>(part.trimmed().toLongLong(), 0, MaxPanelWidth);
        panel->setMinimumWidth(static_cast<int>(width));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        addWidget(panel);
        panels_.append(panel);
    }
}

void PanelStatusBar::SetFixedHeight(int height)
{
    setFixedHeight(std::clamp(height, 0, MaxHeight));
}

QString PanelStatusBar::PanelText(int panel) const
{
    return panel >= 0 && panel < panels_.size() ? panels_[panel]->text() : QString();
}

void PanelStatusBar::SetPanelText(int panel, const QString& text)
{
    if (panel >= 0 && panel < panels_.size())
        panels_[panel]->setText(text);
}

QList<QRect> PanelStatusBar::PanelShape() const
{
    // The heights are what QStatusBar sizes itself by; widths show in the
    // geometry, as the layout has already been applied.
    QList<QRect> shape{QRect(fontMetrics().height(), 0, width(), height())};
    for (const QLabel* panel : panels_)
        shape << panel->geometry()
              << QRect(panel->isVisible(), panel->sizeHint().height(), panel->minimumSizeHint().height(),
                     panel->minimumHeight())
              << QRect(0, 0, panel->maximumHeight(), 0);
    return shape;
}

bool PanelStatusBar::event(QEvent* event)
{
    // Every new panel text asks for a new layout, and QStatusBar answers each
    // request by repainting the whole bar: at every clock tick. The layout
    // itself is applied before the request reaches this widget; when it moved
    // nothing and no size hint changed, the bar's frames and height are as
    // they were, and the panel has already repainted its own text.
    if (event->type() == QEvent::LayoutRequest) {
        QList<QRect> shape = PanelShape();
        if (shape == shapeSeen_)
            return true;
        shapeSeen_ = std::move(shape);
    }
    return QStatusBar::event(event);
}
