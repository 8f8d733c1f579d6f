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
    Q_PROPERTY(int fixedHeight READ height WRITE SetFixedHeight)
public:
    // The game writes three panels (play time, uncovered cells, hit rate); a
    // definition may add a few more, which leave a translation room, but
    // every panel added re-lays out all before it, so a long list would keep
    // the window from ever showing.
    static constexpr int GamePanels = 3;
    static constexpr int MaxPanels = 8;
    // Widest panel: more than any status text needs, and eight of them still
    // fit beside each other on a large desktop.
    static constexpr int MaxPanelWidth = 1000;
    // Tallest bar: room for a line of the largest desktop font, while the
    // board keeps the rest of the screen.
    static constexpr int MaxHeight = 100;
    static_assert(GamePanels <= MaxPanels, "a definition may not take the game's own panels away");

    explicit PanelStatusBar(QWidget* parent = nullptr);

    QString Panels() const;
    // Replaces the panels. Each width is clamped to 0..MaxPanelWidth. The
    // widths come from a form definition, whose reader refuses a list of more
    // than MaxPanels before anything changes and names its file (FormBounds).
    void SetPanels(const QString& widths);
    // The bar's fixed height: the value clamped to 0..MaxHeight, or the
    // height a panel of the bar's font needs when that is more (at most
    // MaxHeight), also after a change of font.
    void SetFixedHeight(int height);

    // What each panel shows, for a screen reader (its accessible name; its
    // text is its description). Kept for the panels of later definitions.
    void SetPanelNames(const QStringList& names);

    // Writing a panel that does not exist does nothing. A text that fits
    // repaints its panel alone; a wider one grows the panel first.
    void SetPanelText(int panel, const QString& text);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the bar adds around a panel: QStatusBar's 3 pixels above it and
    // 2 below, as the classic 19-pixel bar holds a panel of the default font's
    // 14-pixel line.
    static constexpr int PanelRoom = 5;
    static void DressPanel(QLabel& panel);
    int HeightForFont() const;
    void ApplyHeight();

    // Gives every laid-out panel its present size for good: a label of fixed
    // size asks for no new layout at a new text, and repaints itself alone.
    void FixPanelSizes();

    QList<QLabel*> panels_;
    QStringList names_;
    // The definition's height, clamped; -1 before a definition gives one.
    int definedHeight_ = -1;
    // The widths the definition gave, before any panel grew.
    QList<int> definedWidths_;
    // Per panel, what its frame and margins add to a text's width, once its
    // size is fixed; -1 before.
    QList<int> textRoom_;
};
