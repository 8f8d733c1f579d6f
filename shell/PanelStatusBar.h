// The status bar with text panels of stored widths. Its panel widths are one stored
// property, so re-reading a form definition empties and rebuilds the panels.
#pragma once

#include <QList>
#include <QStatusBar>

class QLabel;

class PanelStatusBar : public QStatusBar {
    Q_OBJECT
    // Comma-separated panel widths in pixels, e.g. "50,60,100".
    Q_PROPERTY(QString panels READ Panels WRITE SetPanels)
    Q_PROPERTY(int fixedHeight READ height WRITE setFixedHeight)
public:
    explicit PanelStatusBar(QWidget* parent = nullptr);

    QString Panels() const;
    void SetPanels(const QString& widths);

    int PanelCount() const { return panels_.size(); }
    QString PanelText(int panel) const;
    // Writing a panel that does not exist does nothing.
    void SetPanelText(int panel, const QString& text);

private:
    QList<QLabel*> panels_;
};
