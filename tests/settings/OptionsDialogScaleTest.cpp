// The options dialog with a large desktop font: the classic layout scaled by
// the font's size in quarters, the desktop's font used, every text whole; at
// the default font nothing changes. And the labels that name the sliders and
// colour lists.
#include "platform/FormDefinitionReader.h"
#include "platform/ResourceSource.h"
#include "settings/widgets/Drobnosti.h"
#include "settings/widgets/LayoutScale.h"
#include "settings/widgets/Moznosti.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The desktop's font for one test, as a platform theme sets it.
class DesktopFont {
public:
    explicit DesktopFont(const QFont& font)
        : saved_(QApplication::font())
    {
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(saved_); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont saved_;
};

QFont Sans(int pointSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(pointSize);
    return font;
}

double ExpectedScale(const QFont& font)
{
    QFont layout = font;
    layout.setPixelSize(11);
    return std::max(1.0, std::floor(4.0 * QFontMetrics(font).height() / QFontMetrics(layout).height()) / 4);
}

TEST(LayoutScaleTest, StepsByQuartersAndNeverShrinks)
{
    struct Case {
        int pixels;
        double scale;
    };
    // DejaVu Sans's line is about 1.16 of its pixel size (13 pixels at 11):
    // sizes whose line height lies well inside one quarter's steps, so a
    // pixel of rounding elsewhere gives the same scale.
    for (const Case c :
        {Case{8, 1.0}, Case{11, 1.0}, Case{13, 1.0}, Case{15, 1.25}, Case{18, 1.5}, Case{24, 2.0}, Case{29, 2.5}}) {
        SCOPED_TRACE(c.pixels);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(c.pixels);
        EXPECT_EQ(LayoutScale(font), ExpectedScale(font));
        EXPECT_EQ(LayoutScale(font), c.scale);
    }
}

TEST(OptionsScaleTest, TheDefaultFontKeepsTheClassicPixels)
{
    TMoznostiFm dialog;
    EXPECT_EQ(dialog.size(), QSize(385, 237));
    EXPECT_EQ(dialog.font().pixelSize(), 11);
    EXPECT_EQ(dialog.RychlostTB->geometry(), QRect(112, 24, 150, 36));
    EXPECT_EQ(dialog.BarvaMrizeC->RowHeight(), TVyberBarvy::ItemHeight);
}

TEST(OptionsScaleTest, ALargeDesktopFontScalesTheLayoutAndIsUsed)
{
    const QFont large = Sans(18);
    const DesktopFont desktop(large);
    const double scale = ExpectedScale(large);
    ASSERT_GE(scale, 1.25) << "18 points must count as a large font";

    TMoznostiFm dialog;
    const ResourceSource builtIn;
    ReadFormDefinition(dialog, builtIn.FormSection(QStringLiteral("TMoznostiFm")), builtIn.Name());
    EXPECT_EQ(dialog.font(), large);
    // The scale shows in every place and size: the classic ones times the scale.
    const auto scaled = [scale](int pixels) { return static_cast<int>(std::lround(pixels * scale)); };
    EXPECT_EQ(dialog.size(), QSize(scaled(385), scaled(237)));
    struct Place {
        QWidget* widget;
        QRect classic;
    };
    for (const Place& place : {Place{dialog.OKBtn, {296, 16, 75, 25}}, Place{dialog.GroupBox1, {8, 8, 273, 209}},
             Place{dialog.Label2, {24, 74, 66, 13}}, Place{dialog.HustotaTB, {112, 64, 150, 36}},
             Place{dialog.BarvaPozadiC, {120, 104, 137, 22}}, Place{dialog.ZvukyCh, {24, 176, 105, 17}}}) {
        SCOPED_TRACE(place.widget->objectName().toStdString());
        EXPECT_EQ(place.widget->pos(), QPoint(scaled(place.classic.left()), scaled(place.classic.top())));
        EXPECT_GE(place.widget->width(), scaled(place.classic.width()));
        EXPECT_GE(place.widget->height(), scaled(place.classic.height()));
    }
    // The colour lists' rows hold a line of the font.
    EXPECT_EQ(dialog.BarvaMrizeC->RowHeight(), scaled(TVyberBarvy::ItemHeight));
    EXPECT_GE(dialog.BarvaMrizeC->RowHeight(), QFontMetrics(large).height());

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (QWidget* widget : std::initializer_list<QWidget*>{dialog.Label1, dialog.Label2, dialog.Label3, dialog.Label4,
             dialog.ZvukyCh, dialog.OKBtn, dialog.StornoBtn}) {
        SCOPED_TRACE(widget->objectName().toStdString());
        EXPECT_GE(widget->width(), widget->sizeHint().width()) << "the text shows whole";
        EXPECT_GE(widget->height(), widget->sizeHint().height());
        EXPECT_TRUE(dialog.rect().contains(widget->mapTo(&dialog, widget->rect().bottomRight())))
            << "inside the dialog";
    }
}

TEST(OptionsScaleTest, EachLabelNamesItsControl)
{
    TMoznostiFm dialog;
    const ResourceSource builtIn;
    ReadFormDefinition(dialog, builtIn.FormSection(QStringLiteral("TMoznostiFm")), builtIn.Name());
    struct Pair {
        QLabel* label;
        QWidget* control;
    };
    for (const Pair& pair : {Pair{dialog.Label1, dialog.RychlostTB}, Pair{dialog.Label2, dialog.HustotaTB},
             Pair{dialog.Label4, dialog.BarvaPozadiC}, Pair{dialog.Label3, dialog.BarvaMrizeC}}) {
        SCOPED_TRACE(pair.label->objectName().toStdString());
        EXPECT_EQ(pair.label->buddy(), pair.control);
    }
}

// The English and German captions give each label an access key of its own,
// which moves the focus to the control it names.
TEST(OptionsScaleTest, TheModulesLabelsHaveAccessKeysThatReachTheirControls)
{
    for (const char* module : {"mirvala.ENU", "mirvala.DEU"}) {
        SCOPED_TRACE(module);
        ResourceSource source;
        ASSERT_TRUE(source.UseModule(QStringLiteral(MIRVALA_SOURCE_DIR "/lang/") + QLatin1String(module)));
        TMoznostiFm dialog;
        ReadFormDefinition(dialog, source.FormSection(QStringLiteral("TMoznostiFm")), source.Name());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QList<QChar> keys;
        for (QLabel* label : {dialog.Label1, dialog.Label2, dialog.Label3, dialog.Label4}) {
            SCOPED_TRACE(label->text().toStdString());
            const qsizetype amp = label->text().indexOf(u'&');
            ASSERT_GE(amp, 0) << "no access key";
            const QChar key = label->text().at(amp + 1).toLower();
            EXPECT_FALSE(keys.contains(key)) << "the key is taken twice";
            keys << key;
            dialog.OKBtn->setFocus();
            QTest::keyClick(&dialog, key.toLatin1(), Qt::AltModifier);
            EXPECT_TRUE(label->buddy()->hasFocus());
        }
    }
}

} // namespace
