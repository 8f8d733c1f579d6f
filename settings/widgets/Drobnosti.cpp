// The colour chooser's list, selection rules and row painting.
#include "settings/widgets/Drobnosti.h"

#include "platform/Canvas.h"
#include "platform/PlatformError.h"
#include "platform/widgets/ErrorBox.h"
#include "settings/widgets/ColorItemDelegate.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QSettings>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace {

const QString JinaText = QStringLiteral("Jiná...");

// Qt keeps the colour dialog's custom colours for the whole process and saves
// them at exit in its own settings file in the user's configuration folder.
// The game's INI file is its only configuration, so that file must never be
// written: Qt's per-user settings are pointed below a path that is a device,
// not a folder, where no file can be created (not even by root). The program
// itself keeps nothing in QSettings. This runs before the dialog's shared
// data exists, so the redirection outlives it at exit.
void KeepQtSettingsUnwritten()
{
    static const bool redirected = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
        return true;
    }();
    Q_UNUSED(redirected);
}

std::optional<WinColor> DefaultColorDialog(TVyberBarvy& owner, WinColor initial)
{
    KeepQtSettingsUnwritten();
    // Every use starts with Qt's own blank custom colours: colours added in an
    // earlier use (or found in another Qt program's settings) do not show.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::white));
    // A new dialog each time: it starts from the current colour.
    QColorDialog dialog(WinColorToQColor(initial), &owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return QColorToWinColor(dialog.selectedColor());
}

// A diagonal cross hatch inside the rectangle: lines in both diagonals every
// 8 pixels, the background left between them.
void HatchDiagCross(QImage& image, const QRect& inside, QRgb color)
{
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((x + y) % 8 == 0 || (x - y + 64) % 8 == 0)
                image.setPixel(x, y, color);
}

} // namespace

TVyberBarvy::TVyberBarvy(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    setItemDelegate(new ColorItemDelegate(*this));
    RunColorDialog = DefaultColorDialog;
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // Enter on an item the keys have already acted on closes the list
        // without choosing again.
        const bool actedOn = index == reachedInOpenList_;
        reachedInOpenList_ = -1;
        if (!actedOn)
            CallGuarded([this] { Click(); });
    });
    view()->installEventFilter(this);
    FillItems();
    SelectCurrent();
}

int& TVyberBarvy::SpecialSlot(TSpecPolozka kind)
{
    switch (kind) {
    case spAutoBarva:
        return specialIndex_[0];
    case spZadnaBarva:
        return specialIndex_[1];
    case spJinaBarva:
        break;
    }
    return specialIndex_[2];
}

int TVyberBarvy::SpecialIndex(TSpecPolozka polozka) const
{
    return const_cast<TVyberBarvy*>(this)->SpecialSlot(polozka);
}

void TVyberBarvy::AddSpecialItem(TSpecPolozka kind, const QString& text)
{
    if (specPolozky_.testFlag(kind)) {
        addItem(text);
        SpecialSlot(kind) = count() - 1;
    } else {
        SpecialSlot(kind) = Absent;
    }
}

void TVyberBarvy::FillItems()
{
    // List updates come back however the rebuild ends.
    const bool updatesWere = updatesEnabled();
    setUpdatesEnabled(false);
    const auto restoreUpdates = qScopeGuard([this, updatesWere] { setUpdatesEnabled(updatesWere); });
    clear();
    AddSpecialItem(spAutoBarva, QStringLiteral("Automatická"));
    AddSpecialItem(spZadnaBarva, QStringLiteral("Žádná"));
    for (WinColor color : StandardColors) {
        addItem(ColorToText(color));
        setItemData(count() - 1, QVariant::fromValue<uint>(color), ColorRole);
    }
    AddSpecialItem(spJinaBarva, JinaText);
    // The open list shows every item at once.
    setMaxVisibleItems(count());
}

void TVyberBarvy::SelectCurrent()
{
    int position = Absent;
    switch (specBarva_) {
    case sbObyc:
        position = findText(ColorToText(barva_), Qt::MatchFixedString);
        if (position < 0)
            position = SpecialIndex(spJinaBarva);
        break;
    case sbZadnaBarva:
        position = SpecialIndex(spZadnaBarva);
        break;
    case sbAutoBarva:
        position = SpecialIndex(spAutoBarva);
        break;
    }
    if (position < 0)
        SetBarva(0x000000);
    else
        setCurrentIndex(position);
}

WinColor TVyberBarvy::SpecialColor(TSpecPolozka Polozka)
{
    if (OnUrciSpecBarvu) {
        WinColor novyBarva = 0x000000;
        OnUrciSpecBarvu(*this, Polozka, novyBarva);
        return novyBarva;
    }
    switch (Polozka) {
    case spAutoBarva:
        return 0x000000;
    case spZadnaBarva:
        return 0xFFFFFF;
    case spJinaBarva:
        break;
    }
    return barva_;
}

void TVyberBarvy::SetBarva(WinColor value)
{
    barva_ = value;
    specBarva_ = sbObyc;
    // Matched without letter case, like the list's own search.
    int position = findText(ColorToText(value), Qt::MatchFixedString);
    if (position < 0)
        position = SpecialIndex(spJinaBarva);
    if (position < 0) {
        SetBarva(0x000000); // black always has its item
        return;
    }
    setCurrentIndex(position);
    update();
}

void TVyberBarvy::SetSpecBarva(TSpecBarva value)
{
    if (value == specBarva_)
        return;
    specBarva_ = value;
    if (value == sbObyc)
        return;
    const TSpecPolozka kind = value == sbZadnaBarva ? spZadnaBarva : spAutoBarva;
    if (!specPolozky_.testFlag(kind)) {
        specBarva_ = sbObyc;
        return;
    }
    barva_ = SpecialColor(kind);
    setCurrentIndex(SpecialIndex(kind));
    update();
}

void TVyberBarvy::SetSpecPolozky(TSpecPolozky value)
{
    if (value == specPolozky_)
        return;
    specPolozky_ = value;
    FillItems();
    SelectCurrent();
}

void TVyberBarvy::Click()
{
    const int i = currentIndex();
    if (i == SpecialIndex(spAutoBarva)) {
        SetSpecBarva(sbAutoBarva);
    } else if (i == SpecialIndex(spZadnaBarva)) {
        SetSpecBarva(sbZadnaBarva);
    } else if (i == SpecialIndex(spJinaBarva)) {
        // Cancelling keeps Barva and leaves "Jiná..." selected; the closed
        // control then still shows the colour it had.
        if (const std::optional<WinColor> chosen = RunColorDialog ? RunColorDialog(*this, barva_) : std::nullopt)
            SetBarva(*chosen);
    } else if (i >= 0) {
        SetBarva(itemData(i, ColorRole).toUInt());
    }
    Q_EMIT Clicked();
    Q_EMIT Change();
}

void TVyberBarvy::DrawItem(QImage& row, int Index, bool selectionField, QRgb background, QRgb textColor)
{
    // On a screen of more device pixels than logical ones the swatch is the
    // logical row's, each pixel a block, and the text is written at the
    // device's own resolution.
    const qreal ratio = row.devicePixelRatio();
    if (ratio != 1) {
        QImage logical(row.deviceIndependentSize().toSize(), row.format());
        DrawSwatch(logical, Index, selectionField, background);
        row = logical.scaled(row.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        row.setDevicePixelRatio(ratio);
        DrawText(row, Index, selectionField, background, textColor);
        return;
    }
    DrawSwatch(row, Index, selectionField, background);
    DrawText(row, Index, selectionField, background, textColor);
}

void TVyberBarvy::DrawSwatch(QImage& row, int Index, bool selectionField, QRgb background)
{
    const int auto_ = SpecialIndex(spAutoBarva);
    const int zadna = SpecialIndex(spZadnaBarva);
    const int jina = SpecialIndex(spJinaBarva);

    row.fill(background);

    bool hatched = false;
    WinColor swatch = 0;
    if (Index == auto_) {
        swatch = SpecialColor(spAutoBarva);
    } else if (Index == zadna) {
        swatch = SpecialColor(spZadnaBarva);
    } else if (Index == jina) {
        swatch = SpecialColor(spJinaBarva);
        hatched = true;
    } else {
        swatch = itemData(Index, ColorRole).toUInt();
    }
    // The closed control shows the current colour, whatever the item.
    if (selectionField && Index != zadna) {
        swatch = barva_;
        hatched = false;
    }

    // The swatch covers columns 3..29 and rows 2..height-3: 27 x 12 in a
    // 16-pixel row.
    const int left = 3, top = 2, right = 30, bottom = row.height() - 2;
    Canvas canvas(row);
    const QRgb black = qRgb(0, 0, 0);
    if (hatched) {
        canvas.Rectangle(left, top, right, bottom, black, Brush::Solid(background));
        HatchDiagCross(row, QRect(QPoint(left + 1, top + 1), QPoint(right - 2, bottom - 2)), WinColorToRgb(swatch));
    } else {
        canvas.Rectangle(left, top, right, bottom, black, Brush::Solid(WinColorToRgb(swatch)));
    }

    // The text lies right of the swatch, so the cross may come first.
    if (Index == zadna) {
        canvas.Line(QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1), black);
        canvas.Line(QPoint(right - 1, top + 1), QPoint(left + 1, bottom - 1), black);
    }
}

void TVyberBarvy::DrawText(QImage& row, int Index, bool selectionField, QRgb background, QRgb textColor)
{
    const int auto_ = SpecialIndex(spAutoBarva);
    const int zadna = SpecialIndex(spZadnaBarva);
    // In logical pixels: the painter scales to the row's device pixels.
    const int left = 33, top = 2;
    const QSize size = row.deviceIndependentSize().toSize();
    const QString text = selectionField && Index != zadna && Index != auto_ ? ColorToText(barva_) : itemText(Index);
    QPainter painter(&row);
    painter.setFont(font());
    painter.setPen(QColor::fromRgb(textColor));
    painter.setBackground(QColor::fromRgb(background));
    painter.setBackgroundMode(Qt::OpaqueMode);
    const QRect textRect(left, top, size.width() - left, size.height() - top);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void TVyberBarvy::paintEvent(QPaintEvent*)
{
    // The frame and arrow are the style's; the field inside shows the current
    // item drawn like a list row.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int height = qMin(rowHeight_, field.height());
    if (field.width() <= 0 || height <= 0)
        return;
    const bool focused = hasFocus();
    const qreal ratio = devicePixelRatio();
    QImage row((QSizeF(field.width(), height) * ratio).toSize(), QImage::Format_RGB32);
    row.setDevicePixelRatio(ratio);
    DrawItem(row, currentIndex(), true, (focused ? palette().highlight() : palette().base()).color().rgb(),
        focused ? qRgb(255, 255, 255) : palette().text().color().rgb());
    painter.drawImage(field.left(), field.top() + (field.height() - height) / 2, row);
}

void TVyberBarvy::SetRowHeight(int height)
{
    rowHeight_ = qMax(1, height);
    updateGeometry();
    update();
}

void TVyberBarvy::showPopup()
{
    reachedInOpenList_ = -1;
    view()->setMinimumWidth(view()->sizeHintForColumn(0));
    QComboBox::showPopup();
}

bool TVyberBarvy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view() || event->type() != QEvent::KeyPress)
        return QComboBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    static constexpr Qt::Key stepping[] = {
        Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    if (key->modifiers().testAnyFlags(Qt::AltModifier | Qt::ControlModifier)
        || std::find(std::begin(stepping), std::end(stepping), key->key()) == std::end(stepping))
        return QComboBox::eventFilter(watched, event);
    // The list moves its highlight as it always does; the item it reaches is
    // then chosen as the closed control's arrow keys choose it.
    const int before = view()->currentIndex().row();
    view()->removeEventFilter(this);
    QCoreApplication::sendEvent(view(), event);
    view()->installEventFilter(this);
    const int reached = view()->currentIndex().row();
    if (reached >= 0 && reached != before)
        CallGuarded([this, reached] { StepInOpenList(reached); });
    return true;
}

void TVyberBarvy::StepInOpenList(int row)
{
    setCurrentIndex(row);
    reachedInOpenList_ = row;
    // The colour dialog opens at once, over a closed list.
    if (row == SpecialIndex(spJinaBarva)) {
        hidePopup();
        reachedInOpenList_ = -1;
    }
    Click();
}
