// Draws the colour chooser's list rows through the chooser's own row painting,
// at the chooser's fixed row height.
#pragma once

#include <QStyledItemDelegate>

class TVyberBarvy;

class ColorItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ColorItemDelegate(TVyberBarvy& owner);

    // A highlighted row takes the palette's highlight as background; a row
    // with the focus writes in white, any other in the window-text colour.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TVyberBarvy& owner_;
};
