// The status bar with its panels of stored widths.
#include "shell/widgets/PanelStatusBar.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

PanelStatusBar::PanelStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

QString PanelStatusBar::Panels() const
{
    QStringList widths;
    for (const int width : definedWidths_)
        widths << QString::number(width);
    return widths.join(QLatin1Char(','));
}

void PanelStatusBar::SetPanels(const QString& widths)
{
    const QStringList parts = widths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    qDeleteAll(panels_);
    panels_.clear();
    definedWidths_.clear();
    textRoom_.clear();
    for (const QString& part : parts) {
        auto* panel = new QLabel(this);
        DressPanel(*panel);
        // A width that does not read as a number is 0, as it always was.
        const qlonglong width = std::clamp<qlonglong>(part.trimmed().toLongLong(), 0, MaxPanelWidth);
        definedWidths_.append(static_cast<int>(width));
        textRoom_.append(-1);
        // The stored width was made for a small 8-point font; a panel grows
        // when the desktop's font needs more room, so no text is ever cut.
        panel->setMinimumWidth(static_cast<int>(width));
        panel->setAccessibleName(names_.value(panels_.size()));
        addWidget(panel);
        panels_.append(panel);
    }
}

void PanelStatusBar::SetPanelNames(const QStringList& names)
{
    names_ = names;
    for (int i = 0; i < panels_.size(); ++i)
        if (panels_[i]->accessibleName() != names_.value(i))
            panels_[i]->setAccessibleName(names_.value(i));
}

void PanelStatusBar::DressPanel(QLabel& panel)
{
    // A module's text is shown as written, never read as markup.
    panel.setTextFormat(Qt::PlainText);
    panel.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel.setContentsMargins(2, 0, 2, 0);
}

void PanelStatusBar::SetFixedHeight(int height)
{
    definedHeight_ = std::clamp(height, 0, MaxHeight);
    ApplyHeight();
}

int PanelStatusBar::HeightForFont() const
{
    // A panel as the bar makes it, asked what a line of the bar's font needs.
    QLabel panel;
    panel.setFont(font());
    DressPanel(panel);
    panel.ensurePolished();
    return panel.sizeHint().height() + PanelRoom;
}

void PanelStatusBar::ApplyHeight()
{
    if (definedHeight_ < 0)
        return;
    // The definition's height, or more when the font needs it: the classic
    // 19 pixels hold the default font's panels exactly, a large desktop
    // font's would be cut.
    setFixedHeight(std::min(MaxHeight, std::max(definedHeight_, HeightForFont())));
}

void PanelStatusBar::changeEvent(QEvent* event)
{
    QStatusBar::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    // The desktop's font changed while the game runs: the bar takes the
    // height the new font needs, and the panels their sizes again at the
    // next layout, from their definition's widths.
    for (int i = 0; i < panels_.size(); ++i) {
        textRoom_[i] = -1;
        panels_[i]->setMinimumSize(definedWidths_[i], 0);
        panels_[i]->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    ApplyHeight();
}

void PanelStatusBar::SetPanelText(int panel, const QString& text)
{
    if (panel < 0 || panel >= panels_.size())
        return;
    QLabel* label = panels_[panel];
    if (label->text() == text)
        return;
    // A panel of fixed size grows, once, when a text needs more room than it
    // has; every other text keeps its size and repaints the panel alone.
    const int room = textRoom_.value(panel, -1);
    if (room >= 0) {
        const int needed = label->fontMetrics().horizontalAdvance(text) + room;
        if (needed > label->width())
            label->setFixedWidth(needed);
    }
    label->setText(text);
    // Named by what it shows, the panel tells its text as its description.
    label->setAccessibleDescription(text);
}

void PanelStatusBar::FixPanelSizes()
{
    // A label whose size may change asks the whole window for a new layout
    // at every setText, which in a reflex game stands between a hit and its
    // cell on the screen. So each panel keeps the size the bar's first layout
    // gave it (its definition's width, or its text's when wider, and the
    // height the bar and its font leave), until a text needs more room or new
    // definitions (a language switch) make new panels.
    for (int i = 0; i < panels_.size(); ++i) {
        QLabel* panel = panels_[i];
        if (textRoom_[i] >= 0 || !panel->isVisible() || panel->geometry().isEmpty())
            continue;
        // What the frame, margins and indent add to a text's own width.
        textRoom_[i] = std::max(0, panel->sizeHint().width() - panel->fontMetrics().horizontalAdvance(panel->text()));
        panel->setFixedSize(panel->size());
    }
}

bool PanelStatusBar::event(QEvent* event)
{
    // A layout request comes after the bar's first layout and after new
    // panels: the time to fix their sizes.
    if (event->type() == QEvent::LayoutRequest)
        FixPanelSizes();
    return QStatusBar::event(event);
}
