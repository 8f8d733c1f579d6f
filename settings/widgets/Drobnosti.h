// Unit Drobnosti ("drobnosti", Czech for odds and ends, the small controls
// the forms share): the colour chooser TVyberBarvy ("výběr barvy": choice of
// colour).
// The colour chooser: a drop-down list of the 16 standard colours with
// swatches and up to three special items.
#pragma once

#include "platform/WinColor.h"
#include "settings/ColorText.h"

#include <QComboBox>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QImage;

class TVyberBarvy : public QComboBox {
    Q_OBJECT
public:
    // The kind of the current colour.
    enum TSpecBarva { sbObyc, sbZadnaBarva, sbAutoBarva };
    Q_ENUM(TSpecBarva)
    // The special items the list may offer.
    enum TSpecPolozka { spAutoBarva = 0x1, spZadnaBarva = 0x2, spJinaBarva = 0x4 };
    Q_DECLARE_FLAGS(TSpecPolozky, TSpecPolozka)
    Q_FLAG(TSpecPolozky)

    Q_PROPERTY(QString Verze READ Verze WRITE SetVerze)
    Q_PROPERTY(uint Barva READ Barva WRITE SetBarva)
    Q_PROPERTY(TSpecPolozky SpecPolozky READ SpecPolozky WRITE SetSpecPolozky)
    Q_PROPERTY(TSpecBarva SpecBarva READ SpecBarva WRITE SetSpecBarva)

public:
    // Lets the owner decide the colour of a special item; NovyBarva comes in
    // black and goes out as the handler leaves it.
    using TOnUrciSpecBarvu = std::function<void(TVyberBarvy& Sender, TSpecPolozka Polozka, WinColor& NovyBarva)>;

    // The classic row height, which a large desktop font may raise.
    static constexpr int ItemHeight = 16;

    explicit TVyberBarvy(QWidget* parent = nullptr);

    QString Verze() const { return QStringLiteral("TVyberBarvy 1.0"); }
    void SetVerze(const QString&) {} // the version is the code's, not the definition's

    WinColor Barva() const { return barva_; }
    // Selects the colour's item, else "Jiná...", else falls back to black.
    // Fires no signal.
    void SetBarva(WinColor value);

    TSpecPolozky SpecPolozky() const { return specPolozky_; }
    // Rebuilds the list and reselects the current colour when the set changes.
    void SetSpecPolozky(TSpecPolozky value);

    TSpecBarva SpecBarva() const { return specBarva_; }
    // Selects the special item of that kind; refused (back to sbObyc) when
    // the list lacks it. Fires no signal.
    void SetSpecBarva(TSpecBarva value);

    // The height of the list rows and of the closed control's field.
    int RowHeight() const { return rowHeight_; }
    void SetRowHeight(int height);

    TOnUrciSpecBarvu OnUrciSpecBarvu;

    // Paints one row exactly as the list (selectionField false) or the closed
    // control (true) shows it, into row (its whole rect), on the background
    // the caller chose; textColor is the font colour.
    // A row of a device pixel ratio above 1 is painted at its device pixels.
    void DrawItem(QImage& row, int Index, bool selectionField, QRgb background, QRgb textColor);

    // The open list is at least as wide as its widest row, even when the
    // closed control is narrower.
    void showPopup() override;

    // Keys that step through the open list act on each item they reach, as
    // they do on the closed control.
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // The user chose an item; Barva and SpecBarva already hold the choice.
    void Clicked();
    // Follows Clicked for every user choice.
    void Change();

protected:
    void FillItems();
    void SelectCurrent();
    // A selection made by the user, with the mouse or the keys.
    void Click();

    void paintEvent(QPaintEvent* event) override;

private:
    // The position SpecialIndex holds for an item that is not in the list:
    // never a list position and never -1 (no selection).
    static constexpr int Absent = -5;
    // Item data role of a standard colour's value (0x00BBGGRR).
    static constexpr int ColorRole = Qt::UserRole;

    // The list position of a special item, or Absent.
    int SpecialIndex(TSpecPolozka polozka) const;

    // The colour a special item stands for: the owner's answer when it gives
    // one, otherwise black for automatic, white for none, Barva for other.
    WinColor SpecialColor(TSpecPolozka Polozka);

    // The item the keys reached in the open list has been acted on: the
    // choice that closes the list with it does not act again.
    void StepInOpenList(int row);
    void AddSpecialItem(TSpecPolozka kind, const QString& text);
    int& SpecialSlot(TSpecPolozka kind);
    // DrawItem's two layers: the background and swatch, exact to the pixel,
    // and the text, at whatever resolution the row has.
    void DrawSwatch(QImage& row, int Index, bool selectionField, QRgb background);
    void DrawText(QImage& row, int Index, bool selectionField, QRgb background, QRgb textColor);

    WinColor barva_ = 0x000000;
    TSpecPolozky specPolozky_ = spJinaBarva;
    TSpecBarva specBarva_ = sbObyc;
    int specialIndex_[3] = {Absent, Absent, Absent};
    int reachedInOpenList_ = -1;
    int rowHeight_ = ItemHeight;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TVyberBarvy::TSpecPolozky)
