// The status bar with its panels of stored widths.
#include "shell/PanelStatusBar.h"

#include "platform/PlatformError.h"

#include <QLabel>

#include <algorithm>

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent)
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
        throw PlatformError(QStringLiteral("%1 status panels, at most %2 are allowed").arg(parts.size()).arg(MaxPanels));
    qDeleteAll(panels_);
    panels_.clear();
    for (const QString& part : parts) {
        auto* panel = new QLabel(this);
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
