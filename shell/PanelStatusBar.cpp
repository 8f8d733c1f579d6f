#include "PanelStatusBar.h"

#include <QLabel>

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
    qDeleteAll(panels_);
    panels_.clear();
    for (const QString& part : widths.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        auto* panel = new QLabel(this);
        // The stored width was made for a small 8-point font; a panel grows
        // when the desktop's font needs more room, so no text is ever cut.
        panel->setMinimumWidth(qMax(0, part.trimmed().toInt()));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        addWidget(panel);
        panels_.append(panel);
    }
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
