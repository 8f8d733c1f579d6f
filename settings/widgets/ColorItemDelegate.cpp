// Row painting of the colour chooser's list: the chooser draws, this places it.
#include "settings/widgets/ColorItemDelegate.h"

#include "settings/widgets/Drobnosti.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>

ColorItemDelegate::ColorItemDelegate(TVyberBarvy& owner)
    : QStyledItemDelegate(&owner)
    , owner_(owner)
{
}

void ColorItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (option.rect.isEmpty())
        return;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool focused = option.state.testFlag(QStyle::State_HasFocus);
    const QPalette& palette = option.palette;
    // The row is painted off-screen so that every pixel is known exactly, at
    // the device pixels of what it is shown on, so a scaled screen gets crisp text.
    const qreal ratio = painter->device()->devicePixelRatio();
    QImage row((QSizeF(option.rect.size()) * ratio).toSize(), QImage::Format_RGB32);
    row.setDevicePixelRatio(ratio);
    owner_.DrawItem(row, index.row(), false, (selected ? palette.highlight() : palette.base()).color().rgb(),
        focused ? qRgb(255, 255, 255) : palette.text().color().rgb());
    painter->drawImage(option.rect.topLeft(), row);
    if (focused) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = palette.highlight().color();
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

QSize ColorItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width() + 33, owner_.RowHeight());
}
