// What a status bar's panels show, read from their labels as a screen reader
// or another program reads them: the bar's own labels, in their order.
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QString>

// The text of the bar's panel-th label; empty when there is no such panel.
inline QString PanelShown(const QStatusBar& bar, int panel)
{
    const QList<QLabel*> panels = bar.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    return panel >= 0 && panel < panels.size() ? panels[panel]->text() : QString();
}
