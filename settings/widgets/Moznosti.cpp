// The options dialog's components, their layout and tab order, and the rules
// by which it loads and stores the game session's values.
#include "settings/widgets/Moznosti.h"

#include "game/GameLimits.h"
#include "platform/widgets/ErrorBox.h"
#include "settings/OptionsTarget.h"
#include "settings/widgets/BoundedTrackBar.h"
#include "settings/widgets/Drobnosti.h"
#include "settings/widgets/LayoutScale.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>

namespace {

// The buttons' glyphs are drawn here rather than looked up in an icon theme,
// which would search the disk while the program starts.
// Drawn at the dialog's scale, so a large layout's glyph is as sharp.
QIcon Glyph(const QColor& color, bool checkMark, double scale)
{
    const int side = qRound(18 * scale);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (checkMark) {
        const QPointF mark[] = {{3, 9}, {7, 14}, {15, 4}};
        painter.drawPolyline(mark, 3);
    } else {
        painter.drawLine(QPointF(4, 4), QPointF(14, 14));
        painter.drawLine(QPointF(14, 4), QPointF(4, 14));
    }
    painter.end();
    // The disabled form is the style's grey version of the same pixmap.
    return QIcon(pixmap);
}

// The slider's range may narrow (a definition stores one) but never leaves
// minimum..maximum, the positions the dialog's rules give a meaning.
QSlider* TrackBar(QWidget* parent, int minimum, int maximum)
{
    auto* slider = new BoundedTrackBar(minimum, maximum, parent);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setSingleStep(1);
    slider->setPageStep(2);
    return slider;
}

} // namespace

TMoznostiFm::TMoznostiFm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MoznostiFm"));
    // A fixed dialog frame: no resizing, no help button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The layout is made for an 11-pixel font in the desktop's family. A
    // desktop font that needs a quarter more room or more is used as it is,
    // in a layout scaled by as much, so its texts fit.
    const double scale = LayoutScale(font());
    scale_ = scale >= LargeLayoutScale ? scale : 1.0;
    if (scale_ == 1.0) {
        QFont dialogFont = font();
        dialogFont.setPixelSize(LayoutFontPixels);
        setFont(dialogFont);
    }
    setFixedSize(Scaled(385), Scaled(237));

    OKBtn = Place(new QPushButton(this), "OKBtn", 296, 16, 75, 25);
    OKBtn->setIcon(Glyph(QColor(0, 128, 0), true, scale_));
    OKBtn->setDefault(true);
    StornoBtn = Place(new QPushButton(this), "StornoBtn", 296, 48, 75, 25);
    StornoBtn->setIcon(Glyph(QColor(192, 0, 0), false, scale_));
    if (scale_ != 1.0)
        for (QPushButton* button : {OKBtn, StornoBtn})
            button->setIconSize(button->iconSize() * scale_);
    GroupBox1 = Place(new QGroupBox(this), "GroupBox1", 8, 8, 273, 209);

    Label1 = Place(new QLabel(GroupBox1), "Label1", 24, 40, 41, 13);
    RychlostTB = Place(TrackBar(GroupBox1, SlowestSpeedPosition, FastestSpeedPosition), "RychlostTB", 112, 24, 150, 36);
    Label2 = Place(new QLabel(GroupBox1), "Label2", 24, 74, 66, 13);
    HustotaTB = Place(TrackBar(GroupBox1, MinGridSize, MaxGridSize), "HustotaTB", 112, 64, 150, 36);
    Label4 = Place(new QLabel(GroupBox1), "Label4", 24, 108, 63, 13);
    BarvaPozadiC = Place(new TVyberBarvy(GroupBox1), "BarvaPozadiC", 120, 104, 137, 22);
    Label3 = Place(new QLabel(GroupBox1), "Label3", 24, 142, 57, 13);
    BarvaMrizeC = Place(new TVyberBarvy(GroupBox1), "BarvaMrizeC", 120, 136, 137, 22);
    ZvukyCh = Place(new QCheckBox(GroupBox1), "ZvukyCh", 24, 176, 105, 17);
    for (QWidget* widget : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, ZvukyCh})
        widget->setMinimumSize(widget->size());
    // The rows of the colour lists hold a line of the dialog's font.
    for (TVyberBarvy* chooser : {BarvaPozadiC, BarvaMrizeC})
        chooser->SetRowHeight(Scaled(TVyberBarvy::ItemHeight));

    // Each label names the control beside it, for a screen reader too, and
    // gives it its access key where the caption marks one.
    Label1->setBuddy(RychlostTB);
    Label2->setBuddy(HustotaTB);
    Label4->setBuddy(BarvaPozadiC);
    Label3->setBuddy(BarvaMrizeC);

    // Within the group box the grid colour comes before the background colour,
    // although it stands below it.
    setTabOrder(OKBtn, StornoBtn);
    setTabOrder(StornoBtn, RychlostTB);
    setTabOrder(RychlostTB, HustotaTB);
    setTabOrder(HustotaTB, ZvukyCh);
    setTabOrder(ZvukyCh, BarvaMrizeC);
    setTabOrder(BarvaMrizeC, BarvaPozadiC);

    // An error in OK's handler is shown and leaves the dialog open.
    connect(OKBtn, &QPushButton::clicked, this, Guarded([this] {
        OKBtnClick();
        accept();
    }));
    connect(StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HustotaTB, &QSlider::valueChanged, this, &TMoznostiFm::ZmenaUzivatelem);
    connect(BarvaMrizeC, &TVyberBarvy::Change, this, &TMoznostiFm::ZmenaUzivatelem);
    connect(BarvaPozadiC, &TVyberBarvy::Change, this, &TMoznostiFm::ZmenaUzivatelem);
}

int TMoznostiFm::Scaled(int pixels) const
{
    return qRound(pixels * scale_);
}

void TMoznostiFm::FitTexts()
{
    // Labels and the check box size themselves to their text, as their
    // captions change with the language; they never shrink below the layout.
    for (QWidget* widget : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, ZvukyCh})
        widget->resize(widget->sizeHint().expandedTo(widget->minimumSize()));
    // The buttons grow to their caption too ("Abbrechen" is longer than the
    // layout's 75 pixels), from the size the layout gave them.
    for (QPushButton* button : {OKBtn, StornoBtn})
        button->resize(button->sizeHint().expandedTo(button->size()));
}

void TMoznostiFm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // the window system showing it again, not an opening
    FitTexts();
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    FormShow();
}

void TMoznostiFm::FormShow()
{
    if (target_) {
        RychlostTB->setValue(SpeedPosition(target_->Speed()));
        // May fire the slider's change; Changed is cleared below.
        HustotaTB->setValue(target_->GridSize());
        BarvaMrizeC->SetBarva(target_->GridColor());
        BarvaPozadiC->SetBarva(target_->BackColor());
        ZvukyCh->setChecked(target_->SoundMode() != 0);
    }
    SoundWasChecked = ZvukyCh->isChecked();
    Changed = false;
}

void TMoznostiFm::OKBtnClick()
{
    if (!target_)
        return;
    const int boardSize = target_->GridSize();
    target_->SetSpeed(SpeedInterval(RychlostTB->value()));
    target_->SetGridSize(HustotaTB->value());
    target_->SetGridColor(BarvaMrizeC->Barva());
    target_->SetBackColor(BarvaPozadiC->Barva());
    // Left alone, the box keeps the mode as it is (a random-voice mode too).
    if (ZvukyCh->isChecked() != SoundWasChecked)
        target_->SetSoundMode(ZvukyCh->isChecked() ? 1 : 0);
    // A density the slider had to clamp differs from the board's: re-lay
    // then too, so the board always matches the stored density.
    if (Changed || HustotaTB->value() != boardSize)
        target_->PrepareBoard(false);
}

void TMoznostiFm::ZmenaUzivatelem()
{
    Changed = true;
}
