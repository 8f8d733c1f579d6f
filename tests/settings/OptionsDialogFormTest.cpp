// The options dialog built from the built-in Czech definition: its texts,
// layout, slider ranges and tab order.
#include "platform/FormDefinitionReader.h"
#include "platform/ResourceSource.h"
#include "settings/widgets/Drobnosti.h"
#include "settings/widgets/Moznosti.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

// Reads the built-in form definition into a new dialog before each test and compares the resulting
// widgets with literal values. Since SetUp builds the dialog anew, a test may show it, move the
// focus or read another definition over it without touching the next one. Captions, ranges and
// places are checked on the dialog as read; whole texts and the tab order are checked only after
// it is shown. Places must match exactly, while widget sizes are lower bounds, because a text may
// need more room than the layout gives.
class OptionsFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ResourceSource builtIn;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a dialog
        // that was never filled.
        ASSERT_TRUE(builtIn.HasFormSection(QStringLiteral("TMoznostiFm")));
        ReadFormDefinition(dialog_, builtIn.FormSection(QStringLiteral("TMoznostiFm")), builtIn.Name());
    }
    TMoznostiFm dialog_;
};

TEST_F(OptionsFormTest, CaptionsAreTheCzechOnes)
{
    // The object's name lacks the leading T of the section's name.
    EXPECT_EQ(dialog_.objectName(), QStringLiteral("MoznostiFm"));
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("Nastavení hry Mirvala"));
    EXPECT_EQ(dialog_.OKBtn->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog_.StornoBtn->text(), QStringLiteral("Storno"));
    EXPECT_EQ(dialog_.GroupBox1->title(), QStringLiteral("Možnosti"));
    EXPECT_EQ(dialog_.Label1->text(), QStringLiteral("Rychlost"));
    EXPECT_EQ(dialog_.Label2->text(), QStringLiteral("Hustota mříže"));
    EXPECT_EQ(dialog_.Label3->text(), QStringLiteral("Barva mříže"));
    EXPECT_EQ(dialog_.Label4->text(), QStringLiteral("Barva pozadí"));
    EXPECT_EQ(dialog_.ZvukyCh->text(), QStringLiteral("Přehrávat zvuky"));
}

TEST_F(OptionsFormTest, SlidersAndChoosersAreSetUpAsDefined)
{
    struct SliderCase {
        QSlider* slider;
        int minimum, maximum;
    };
    // The ranges differ in both ends: speed is a position from 0 to 10, density runs from 2 to 12.
    for (const SliderCase& c : {SliderCase{dialog_.RychlostTB, 0, 10}, SliderCase{dialog_.HustotaTB, 2, 12}}) {
        SCOPED_TRACE(c.slider->objectName().toStdString());
        EXPECT_EQ(c.slider->minimum(), c.minimum);
        EXPECT_EQ(c.slider->maximum(), c.maximum);
        EXPECT_EQ(c.slider->orientation(), Qt::Horizontal);
        EXPECT_EQ(c.slider->tickPosition(), QSlider::TicksBelow);
        EXPECT_EQ(c.slider->tickInterval(), 1);
        EXPECT_EQ(c.slider->singleStep(), 1);
        EXPECT_EQ(c.slider->pageStep(), 2);
    }
    for (TVyberBarvy* chooser : {dialog_.BarvaMrizeC, dialog_.BarvaPozadiC}) {
        // Indexes 0 to 15 are the fixed colours and 16, the last, is "Jiná...".
        EXPECT_EQ(chooser->count(), 17);
        EXPECT_EQ(chooser->itemText(16), QStringLiteral("Jiná..."));
    }
}

TEST_F(OptionsFormTest, ComponentsStandWhereTheLayoutPutsThem)
{
    struct Place {
        const char* name;
        QRect geometry;
        const char* parent;
    };
    // Places are relative to the parent: Label1 at 24, 40 inside GroupBox1 at 8, 8 lies at 32, 48
    // in the dialog.
    const Place places[] = {
        {"OKBtn", {296, 16, 75, 25}, "MoznostiFm"},
        {"StornoBtn", {296, 48, 75, 25}, "MoznostiFm"},
        {"GroupBox1", {8, 8, 273, 209}, "MoznostiFm"},
        {"Label1", {24, 40, 41, 13}, "GroupBox1"},
        {"RychlostTB", {112, 24, 150, 36}, "GroupBox1"},
        {"Label2", {24, 74, 66, 13}, "GroupBox1"},
        {"HustotaTB", {112, 64, 150, 36}, "GroupBox1"},
        {"Label4", {24, 108, 63, 13}, "GroupBox1"},
        {"BarvaPozadiC", {120, 104, 137, 22}, "GroupBox1"},
        {"Label3", {24, 142, 57, 13}, "GroupBox1"},
        {"BarvaMrizeC", {120, 136, 137, 22}, "GroupBox1"},
        {"ZvukyCh", {24, 176, 105, 17}, "GroupBox1"},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        auto* widget = dialog_.findChild<QWidget*>(QLatin1String(place.name));
        // An ASSERT, because the widget is used right below.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(place.parent));
        EXPECT_EQ(widget->pos(), place.geometry.topLeft());
        EXPECT_GE(widget->width(), place.geometry.width());
        EXPECT_GE(widget->height(), place.geometry.height());
    }
    EXPECT_EQ(dialog_.size(), QSize(385, 237));
}

TEST_F(OptionsFormTest, LabelsAndTheCheckBoxShowTheirWholeTextOnceShown)
{
    // A longer translation of the same definition.
    ReadFormDefinition(dialog_,
        {{QStringLiteral("Label2.text"), QStringLiteral("Dichte des Gitters")},
            {QStringLiteral("ZvukyCh.text"), QStringLiteral("Klänge abspielen, immer")}},
        QStringLiteral("mirvala.DEU"));
    dialog_.show();
    for (QWidget* widget : std::initializer_list<QWidget*>{
             dialog_.Label1, dialog_.Label2, dialog_.Label3, dialog_.Label4, dialog_.ZvukyCh}) {
        SCOPED_TRACE(widget->objectName().toStdString());
        EXPECT_GE(widget->width(), widget->sizeHint().width());
    }
    // The font stays at 11 pixels; a longer text widens the widget and does not shrink the
    // letters.
    EXPECT_EQ(dialog_.font().pixelSize(), 11);
}

TEST_F(OptionsFormTest, TabGoesThroughButtonsThenSpeedDensitySoundGridBackground)
{
    dialog_.show();
    dialog_.OKBtn->setFocus();
    QStringList order;
    QWidget* widget = dialog_.OKBtn;
    // Seven rounds, one for each control expected; each notes the current widget and then moves
    // on.
    for (int i = 0; i < 7; ++i) {
        order << widget->objectName();
        widget = widget->nextInFocusChain();
        // The focus chain also holds labels, the group box and other widgets that Tab passes over,
        // so these are skipped.
        while (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible())
            widget = widget->nextInFocusChain();
    }
    // This is not the order on the screen: the sound box comes before the colour lists, and the
    // grid colour before the background, which stands above it.
    EXPECT_EQ(order,
        (QStringList{"OKBtn", "StornoBtn", "RychlostTB", "HustotaTB", "ZvukyCh", "BarvaMrizeC", "BarvaPozadiC"}));
    EXPECT_TRUE(dialog_.OKBtn->isDefault());
}

} // namespace
