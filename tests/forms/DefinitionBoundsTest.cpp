// The bounds on what a form definition sets, each where it lives: the
// reader's clamp of numbers and the bounds table's ranges, the status
// bar's list cap, widths and height, the sliders' ranges and the speed scale,
// the board's size, and the language module's size.
#include "game/GameLimits.h"
#include "platform/FormDefinitionReader.h"
#include "platform/PlatformError.h"
#include "platform/ResourceSource.h"
#include "platform/Timer.h"
#include "settings/widgets/BoundedTrackBar.h"
#include "settings/widgets/Moznosti.h"
#include "shell/widgets/BoardImage.h"
#include "shell/widgets/FormBounds.h"
#include "shell/widgets/PanelStatusBar.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <climits>

namespace {

// A component with ranges of its own in the table below: one narrow, one
// reaching below zero, and one property the table does not name, which
// keeps the general range.
class RangedComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(int narrow MEMBER narrow)
    Q_PROPERTY(int belowZero MEMBER belowZero)
    Q_PROPERTY(int unbounded MEMBER unbounded)

public:
    // The MEMBER properties read and write these fields directly, with no setter in between, so a
    // value found here after a read is exactly what the reader passed on.
    int narrow = 0;
    int belowZero = 0;
    int unbounded = 0;
};

// The program's bounds with the test component's added.
DefinitionBounds TestBounds()
{
    // The two rows go onto a local copy of the program's table. A row holds the class name, the
    // property, its kind and the lowest and highest value allowed; "unbounded" gets no row on
    // purpose.
    DefinitionBounds bounds = FormBounds();
    bounds.append({"RangedComponent", "narrow", DefinitionBound::Number, 3, 9});
    bounds.append({"RangedComponent", "belowZero", DefinitionBound::Number, -50, -10});
    return bounds;
}

// A form of one wide slider, one timer and one ranged component.
struct NumberForm {
    // Declared first because the initializers below pass &form as the parent. The form owns the
    // three components and deletes them with itself.
    QWidget form;
    QSlider* wide = new QSlider(&form);
    Timer* timer = new Timer(&form);
    RangedComponent* ranged = new RangedComponent;

    NumberForm()
    {
        form.setObjectName("TestFm");
        // Wider than any definition number, so only the reader's clamp shows.
        wide->setObjectName("Wide");
        wide->setRange(INT_MIN, INT_MAX);
        timer->setObjectName("Timer");
        ranged->setObjectName("Ranged");
        // RangedComponent declares no constructor that takes a parent, so it joins the form here.
        // Without this the key "Ranged" would match no child and the object would leak.
        ranged->setParent(&form);
    }
};

// Returns the refusal's message, or an empty string when the definition was read to its end. Only
// PlatformError is caught; another exception would fail the test by itself.
QString ErrorOf(QObject& form, const FormDefinition& definition, const QString& file = "mirvala.ENU")
{
    try {
        ReadFormDefinition(form, definition, file, TestBounds());
    } catch (const PlatformError& error) {
        return error.Message();
    }
    return QString();
}

struct NumberCase {
    const char* key;
    const char* text;
    int expected;
};

TEST(DefinitionNumbers, EveryNumberIsClampedToTheRangeItsPropertyAllows)
{
    // Each pair is read as text and must arrive clamped, not refused. The slider accepts every
    // int, so its results show the general limit; 99999999999 does not fit an int and still ends
    // at LargestDefinitionNumber rather than wrapping. The timer gives 0 -> 200 and 60001 ->
    // 60000. For belowZero, whose range is -50 to -10, 0 is too high and becomes -10.
    const NumberCase cases[] = {
        {"Wide.value", "12", 12},
        {"Wide.value", "  -5 ", -5},
        {"Wide.value", "2147483647", LargestDefinitionNumber},
        {"Wide.value", "-2147483648", -LargestDefinitionNumber},
        {"Wide.value", "99999999999", LargestDefinitionNumber},
        {"Wide.value", "-99999999999", -LargestDefinitionNumber},
        {"Timer.interval", "900", 900},
        {"Timer.interval", "0", 200},
        {"Timer.interval", "-2147483648", 200},
        {"Timer.interval", "60001", 60000},
        {"Timer.interval", "2147483647", 60000},
        {"Ranged.narrow", "5", 5},
        {"Ranged.narrow", "-7", 3},
        {"Ranged.narrow", "2147483647", 9},
        {"Ranged.belowZero", "0", -10},
        {"Ranged.belowZero", "-2147483648", -50},
        {"Ranged.unbounded", "2147483647", LargestDefinitionNumber},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        // A fresh form for each case, so that a value left by the case before cannot pass for this
        // one's result.
        NumberForm form;
        ReadFormDefinition(form.form, {{c.key, c.text}}, "mirvala.ENU", TestBounds());
        // The key splits at its first dot: "Timer.interval" gives the object name "Timer" and the
        // property "interval", which is then read back through Qt's property system.
        const QString component = QString::fromLatin1(c.key).section('.', 0, 0);
        const QString property = QString::fromLatin1(c.key).section('.', 1);
        QObject* target = form.form.findChild<QObject*>(component);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->property(property.toLatin1().constData()).toInt(), c.expected);
    }
}

TEST(DefinitionNumbers, TextThatIsNoNumberIsStillRefused)
{
    // Clamping needs a number to start from. Trailing letters, an empty text, hexadecimal notation
    // and a number of 23 digits are refused, whereas the 11 digits of 99999999999 above are still
    // clamped.
    for (const char* text : {"12abc", "", "99999999999999999999999", "0x10"}) {
        SCOPED_TRACE(text);
        NumberForm form;
        EXPECT_EQ(ErrorOf(form.form, {{"Wide.value", text}}), "Invalid property value");
    }
}

TEST(DefinitionNumbers, ADeclaredRangeBindsOnlyWhatADefinitionSets)
{
    // The setter takes 0 and 100000 as they are, though the reader turns the same property's 0
    // into 200 and anything past 60000 into 60000. The range is applied on the way in from a
    // definition, so code that calls SetInterval directly is not held to it.
    Timer timer;
    timer.SetInterval(0);
    EXPECT_EQ(timer.Interval(), 0);
    timer.SetInterval(100000);
    EXPECT_EQ(timer.Interval(), 100000);
}

// A form with the main window's status bar, and a language module file.
class StatusBarDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        form_.setObjectName("TestFm");
        bar_->setObjectName("StatusBar");
        // Three known panels to start from: the refusal tests compare against this list to show
        // that a refused one left the bar as it was.
        ReadFormDefinition(form_, {{"StatusBar.panels", "50,60,100"}}, "mirvala.ENU", FormBounds());
    }
    QTemporaryDir dir_;
    // Must stay above bar_, whose initializer takes this widget's address as its parent.
    QWidget form_;
    PanelStatusBar* bar_ = new PanelStatusBar(&form_);
};

TEST_F(StatusBarDefinitionTest, APanelListPastItsCapIsRefusedNamingTheFileAndChangesNothing)
{
    const QString nine = "1,2,3,4,5,6,7,8,9";
    const QString module = dir_.filePath("mirvala.ENU");
    // The message quotes the file name exactly as it was passed to the reader, so the full path of
    // the module appears in it.
    EXPECT_EQ(ErrorOf(form_, {{"StatusBar.panels", nine}}, module),
        QStringLiteral("Invalid value of StatusBar.panels in \"%1\": 9 items, at most 8 are allowed").arg(module));
    EXPECT_EQ(bar_->Panels(), "50,60,100");

    // A source on which no module has been chosen names its built-in resource, and the message
    // then points there instead of to a file on disk.
    EXPECT_EQ(ErrorOf(form_, {{"StatusBar.panels", nine}}, ResourceSource().Name()),
        "Invalid value of StatusBar.panels in \":/lang/Czech.ini\": 9 items, at most 8 are allowed");

    // Exactly eight is still accepted: the cap is inclusive.
    ReadFormDefinition(form_, {{"StatusBar.panels", "1,2,3,4,5,6,7,8"}}, "mirvala.ENU", FormBounds());
    EXPECT_EQ(bar_->PanelCount(), PanelStatusBar::MaxPanels);
}

TEST_F(StatusBarDefinitionTest, TheBarItselfNeverHoldsMorePanelsThanItsCap)
{
    QString error;
    try {
        // The list goes straight to the bar, past the reader, so the bar's own check answers. It
        // knows no file or key, hence the shorter message. The panels must be counted before the
        // old ones are removed, or the last check would find the bar changed.
        bar_->SetPanels("1,2,3,4,5,6,7,8,9");
    } catch (const PlatformError& refusal) {
        error = refusal.Message();
    }
    EXPECT_EQ(error, "9 status panels, at most 8 are allowed");
    EXPECT_EQ(bar_->Panels(), "50,60,100");
}

TEST_F(StatusBarDefinitionTest, PanelWidthsAndTheHeightAreClamped)
{
    struct Case {
        const char* panels;
        const char* widths;
    };
    // Widths are held to 0 to 1000, also when the number does not fit an int. Unlike a numeric
    // property in a definition, an item that is no number is not refused but becomes 0; spaces
    // around an item are dropped and empty items make no panel, so "abc, 7 ,," leaves two panels,
    // "0,7".
    const Case cases[] = {
        {"50,60,100", "50,60,100"},
        {"1000,1001,-1", "1000,1000,0"},
        {"2147483647,-2147483648,99999999999", "1000,0,1000"},
        {"abc, 7 ,,", "0,7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panels);
        bar_->SetPanels(c.panels);
        EXPECT_EQ(bar_->Panels(), c.widths);
    }
    // Never lower than a panel of the bar's font needs either: the classic
    // 19 pixels at the default font.
    for (const auto& [height, expected] :
        {std::pair{19, 19}, {100, 100}, {101, 100}, {INT_MAX, 100}, {-5, 19}, {0, 19}, {10, 19}}) {
        SCOPED_TRACE(height);
        bar_->SetFixedHeight(height);
        // A fixed height is a minimum and a maximum that are equal, so both have to come out
        // clamped: 101 gives 100 and -5 gives 19.
        EXPECT_EQ(bar_->minimumHeight(), expected);
        EXPECT_EQ(bar_->maximumHeight(), expected);
    }
}

struct RangeCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(QSlider&);
    int minimum, maximum, value;
};

TEST(BoundedTrackBar, ItsRangeNeverLeavesItsBoundsWhoeverSetsIt)
{
    // Each change starts from a slider bounded to 0 to 10 that stands at 5. In "narrower, then far
    // right" the range 6 to 8 pushes the value from 5 to 6; raising the maximum again stops at 10,
    // the bound given at construction, and leaves the value at 6. A minimum past the maximum
    // collapses the range to 10, 10 and takes the value along.
    const RangeCase cases[] = {
        {"maximum 20", [](QSlider& s) { s.setMaximum(20); }, 0, 10, 5},
        {"range at the int limits", [](QSlider& s) { s.setRange(INT_MIN, INT_MAX); }, 0, 10, 5},
        {"maximum property", [](QSlider& s) { s.setProperty("maximum", INT_MAX); }, 0, 10, 5},
        {"minimum property below", [](QSlider& s) { s.setProperty("minimum", -20); }, 0, 10, 5},
        {"minimum past the maximum", [](QSlider& s) { s.setMinimum(INT_MAX); }, 10, 10, 10},
        {"narrower range", [](QSlider& s) { s.setRange(3, 7); }, 3, 7, 5},
        {"narrower, then far right",
            [](QSlider& s) {
                s.setRange(6, 8);
                s.setMaximum(INT_MAX);
            },
            6, 10, 6},
        {"value far right", [](QSlider& s) { s.setValue(INT_MAX); }, 0, 10, 10},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoundedTrackBar slider(0, 10);
        slider.setValue(5);
        c.change(slider);
        EXPECT_EQ(slider.minimum(), c.minimum);
        EXPECT_EQ(slider.maximum(), c.maximum);
        EXPECT_EQ(slider.value(), c.value);
    }
}

TEST(BoundedTrackBar, TheOptionsDialogsSlidersAreBounded)
{
    TMoznostiFm dialog;
    // No bounds table is passed to the reader here. The density of the limits differs by slider:
    // -5 and 20 end as 0 and 10 on the first, 0 and 2147483647 as 2 and 12 on the second.
    ReadFormDefinition(dialog,
        {{"RychlostTB.minimum", "-5"}, {"RychlostTB.maximum", "20"}, {"HustotaTB.minimum", "0"},
            {"HustotaTB.maximum", "2147483647"}},
        "mirvala.ENU");
    EXPECT_EQ(dialog.RychlostTB->minimum(), 0);
    EXPECT_EQ(dialog.RychlostTB->maximum(), 10);
    EXPECT_EQ(dialog.HustotaTB->minimum(), 2);
    EXPECT_EQ(dialog.HustotaTB->maximum(), 12);
}

TEST(SpeedScale, AnyPositionGivesABeatFrom200To800)
{
    // A higher position means a shorter beat, 60 less per step: position 5 gives 800 - 5 * 60 =
    // 500. Positions outside 0 to 10 count as the nearer end, and the int limits check that the
    // arithmetic does not overflow first.
    const std::pair<int, int> cases[] = {
        {INT_MIN, 800},
        {-1, 800},
        {0, 800},
        {5, 500},
        {10, 200},
        {11, 200},
        {20, 200},
        {INT_MAX, 200},
    };
    for (const auto& [position, beat] : cases) {
        SCOPED_TRACE(position);
        EXPECT_EQ(SpeedInterval(position), beat);
    }
}

TEST(BoardImage, TheBoardIsNeverLargerThanTheDesktop)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize largest = BoardImage::LargestSize();
    // The virtual size spans all screens of the desktop, and boundedTo takes the smaller value for
    // width and height separately.
    EXPECT_EQ(largest, screen->virtualSize().boundedTo(QSize(32767, 32767)));

    // The expected -1 stands for "the largest size": it depends on the desktop and may differ
    // between width and height, so the loop looks it up.
    const std::pair<int, int> cases[] = {
        {396, 396},
        {-5, 0},
        {INT_MAX, -1},
        {INT_MIN, 0},
    };
    for (const auto& [size, expected] : cases) {
        SCOPED_TRACE(size);
        BoardImage board;
        board.setFixedWidth(size);
        board.setFixedHeight(size);
        EXPECT_EQ(board.minimumWidth(), expected < 0 ? largest.width() : expected);
        EXPECT_EQ(board.minimumHeight(), expected < 0 ? largest.height() : expected);
    }
}

class ModuleSizeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // A module of that many bytes: a string table, then holes.
    QString SparseModule(const QString& name, qint64 size)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Strings]\n1=big\n");
        // Resizing extends the file with zero bytes without writing them, which keeps even the 1
        // GiB module cheap where the file system supports holes. EXPECT is used because ASSERT
        // cannot return from a function that has a result.
        EXPECT_TRUE(file.resize(size));
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(ModuleSizeTest, AModuleAtTheBoundIsReadOnePastItIsRefusedUnchanged)
{
    ResourceSource source;
    // This module stays in use while the larger ones are tried, so its name and its text 1 show
    // afterwards that a refusal replaced nothing.
    const QString atBound = SparseModule("at.ENU", ResourceSource::MaxModuleBytes);
    ASSERT_TRUE(source.UseModule(atBound));
    ASSERT_EQ(source.Text(1), "big");

    // One byte too many tests the edge itself; 1 << 30 is a file far beyond it.
    for (const qint64 size : {ResourceSource::MaxModuleBytes + 1, qint64(1) << 30}) {
        SCOPED_TRACE(size);
        const QString past = SparseModule(QStringLiteral("past%1.ENU").arg(size), size);
        QString error;
        try {
            source.UseModule(past);
        } catch (const PlatformError& refusal) {
            error = refusal.Message();
        }
        EXPECT_EQ(error, QStringLiteral("Language module \"%1\" is larger than 256 KiB").arg(past));
        EXPECT_EQ(source.Name(), atBound);
        EXPECT_EQ(source.Text(1), "big");
    }
}

} // namespace

#include "DefinitionBoundsTest.moc"
