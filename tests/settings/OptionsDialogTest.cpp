// The options dialog against a recording main window: what an opening shows,
// what "OK" stores, when the board is laid again, and that cancelling stores
// nothing.
#include "ColorChooserFixture.h"
#include "settings/OptionsTarget.h"
#include "settings/widgets/Moznosti.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// The main window's values, and every call the dialog makes.
class FakeTarget : public OptionsTarget {
public:
    // These defaults are what the tests expect an opening to show; a test that needs another start
    // changes them before Open.
    int interval = 500;
    int gridSize = 5;
    // The blue byte is the highest, as in Windows colours: 0xFF0000 is blue, and 0x000080 further
    // down is maroon.
    WinColor gridColor = 0xFF0000;
    WinColor backColor = 0x808080;
    std::uint8_t soundMode = 1;
    QStringList calls;

    // Built anew from the fields at each call, so a value changed between two openings reaches the
    // next one.
    TSettings Options() const override
    {
        TSettings options;
        options.Speed = interval;
        options.GridSize = gridSize;
        options.GridColor = gridColor;
        options.BackColor = backColor;
        options.SoundMode = static_cast<TSoundMode>(soundMode);
        return options;
    }
    void ApplyOptions(const TSettings& options, bool relayBoard) override
    {
        // The values are stored and logged before the board is laid, so the order of entries in
        // calls shows which came first.
        interval = options.Speed;
        gridSize = options.GridSize;
        gridColor = options.GridColor;
        backColor = options.BackColor;
        soundMode = static_cast<std::uint8_t>(options.SoundMode);
        calls << QStringLiteral("apply interval %1 grid %2 gridColor %3 backColor %4 sound %5")
                     .arg(interval)
                     .arg(gridSize)
                     .arg(gridColor, 0, 16)
                     .arg(backColor, 0, 16)
                     .arg(soundMode);
        if (relayBoard)
            PrepareBoard(false);
    }
    // Virtual so that a test can look at the dialog at the moment the board is laid. The flag is
    // logged as 0 or 1.
    virtual void PrepareBoard(bool newGame) { calls << QStringLiteral("PrepareBoard %1").arg(newGame); }

    int PrepareBoardCalls() const { return calls.filter(QStringLiteral("PrepareBoard")).count(); }
};

class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog_.SetTarget(&target_);
        gridDialog_.Install(*dialog_.BarvaMrizeC);
        backDialog_.Install(*dialog_.BarvaPozadiC);
    }
    void TearDown() override { dialog_.hide(); }

    // Shows the dialog as an opening does (without a nested event loop).
    void Open()
    {
        // Cleared before showing, so that a store made by the opening itself would be seen.
        target_.calls.clear();
        dialog_.show();
        ASSERT_TRUE(dialog_.isVisible());
    }
    void Ok()
    {
        dialog_.OKBtn->click();
        EXPECT_FALSE(dialog_.isVisible());
        EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    }

    // Declared before the dialog and so destroyed after it: the dialog never outlives the target
    // it points to.
    FakeTarget target_;
    TMoznostiFm dialog_;
    ScriptedColorDialog gridDialog_, backDialog_;
};

TEST_F(OptionsDialogTest, DefaultsOpenAtSpeedFiveDensityFiveBlueOnGreyWithSound)
{
    Open();
    EXPECT_EQ(dialog_.RychlostTB->value(), 5);
    EXPECT_EQ(dialog_.HustotaTB->value(), 5);
    EXPECT_EQ(dialog_.BarvaMrizeC->currentText(), QStringLiteral("Modrá"));
    EXPECT_EQ(dialog_.BarvaPozadiC->currentText(), QStringLiteral("Šedá"));
    EXPECT_TRUE(dialog_.ZvukyCh->isChecked());
    EXPECT_TRUE(target_.calls.isEmpty()); // opening stores nothing
}

TEST_F(OptionsDialogTest, OkStoresEveryControlInOrderAndLeavesTheBoardAlone)
{
    Open();
    Ok();
    // One entry alone: every value is stored even if none changed, and no PrepareBoard follows.
    EXPECT_EQ(target_.calls,
        (QStringList{QStringLiteral("apply interval 500 grid 5 gridColor ff0000 backColor 808080 sound 1")}));
}

// A position p stands for 800 - 60 * p milliseconds, so 740 opens at 1 and 260 at 9. An interval
// between two positions moves to one of them: 530 opens at 4 and "OK" stores 560. Values outside
// 200 to 800 go to the nearer end, negative ones too.
struct SpeedCase {
    int interval;
    int position;
    int stored;
};

class SpeedScaleTest : public OptionsDialogTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedScaleTest, OpensAtThePositionAndOkStoresThatPositionsInterval)
{
    target_.interval = GetParam().interval;
    Open();
    EXPECT_EQ(dialog_.RychlostTB->value(), GetParam().position);
    Ok();
    EXPECT_EQ(target_.interval, GetParam().stored);
    // Even when "OK" stores another interval than it found, as 560 for 530, the board is left
    // alone.
    EXPECT_EQ(target_.PrepareBoardCalls(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SpeedScaleTest,
    ::testing::Values(SpeedCase{500, 5, 500}, SpeedCase{800, 0, 800}, SpeedCase{200, 10, 200}, SpeedCase{740, 1, 740},
        SpeedCase{530, 4, 560}, SpeedCase{1000, 0, 800}, SpeedCase{100, 10, 200}, SpeedCase{-5000, 10, 200},
        SpeedCase{260, 9, 260}),
    [](const auto& row) {
        // gtest allows only letters, digits and underscores in these names, so the minus sign is
        // spelled out.
        return (row.param.interval < 0 ? "minus_" : "interval_") + std::to_string(std::abs(row.param.interval));
    });

TEST_F(OptionsDialogTest, MovingOnlyTheSpeedNeverLaysTheBoardAgain)
{
    Open();
    dialog_.RychlostTB->setFocus();
    QTest::keyClick(dialog_.RychlostTB, Qt::Key_Right);
    EXPECT_EQ(dialog_.RychlostTB->value(), 6);
    Ok();
    // Position 6 is 800 - 6 * 60 = 440.
    EXPECT_EQ(target_.interval, 440);
    EXPECT_EQ(target_.PrepareBoardCalls(), 0);
}

// The classic track bar's keys: Left, Up and Page Up lower the position,
// Right, Down and Page Down raise it, by 1 and by 2; Home and End go to the ends.
struct TrackBarKeyCase {
    // Becomes part of the test's name, so it must be unique and without spaces or signs.
    const char* name;
    Qt::Key key;
    int position; // from the default 500 ms, position 5
    int stored;
};

// Up and Page Up go the other way than in a plain QSlider, where they raise the value. The stored
// interval follows the position, as with Page Up: 5 - 2 = 3, and 800 - 3 * 60 = 620.
const TrackBarKeyCase TrackBarKeyCases[] = {
    {"Left", Qt::Key_Left, 4, 560},
    {"Right", Qt::Key_Right, 6, 440},
    {"Up", Qt::Key_Up, 4, 560},
    {"Down", Qt::Key_Down, 6, 440},
    {"PageUp", Qt::Key_PageUp, 3, 620},
    {"PageDown", Qt::Key_PageDown, 7, 380},
    {"Home", Qt::Key_Home, 0, 800},
    {"End", Qt::Key_End, 10, 200},
};

// Both tests below run for each key, one on each slider.
class TrackBarKeyTest : public OptionsDialogTest, public ::testing::WithParamInterface<TrackBarKeyCase> {};

TEST_P(TrackBarKeyTest, TheSpeedSliderMovesAsTheClassicTrackBar)
{
    Open();
    dialog_.RychlostTB->setFocus();
    QTest::keyClick(dialog_.RychlostTB, GetParam().key);
    EXPECT_EQ(dialog_.RychlostTB->value(), GetParam().position);
    Ok();
    EXPECT_EQ(target_.interval, GetParam().stored);
}

TEST_P(TrackBarKeyTest, TheDensitySliderMovesTheSameWay)
{
    Open();
    dialog_.HustotaTB->setFocus();
    QTest::keyClick(dialog_.HustotaTB, GetParam().key);
    // Density 5 in 2..12: the same steps, the ends at 2 and 12.
    const int expected = GetParam().position == 0 ? 2 : GetParam().position == 10 ? 12 : GetParam().position;
    // Both sliders start at 5, so the steps end at the same numbers. In the table positions 0 and
    // 10 come only from Home and End, which is why they can be turned into 2 and 12.
    EXPECT_EQ(dialog_.HustotaTB->value(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TrackBarKeyTest, ::testing::ValuesIn(TrackBarKeyCases), [](const auto& row) { return row.param.name; });

// One notch of the wheel, turned away from the player (positive) or towards.
void TurnWheel(QWidget* widget, int angle)
{
    const QPointF inside(widget->width() / 2.0, widget->height() / 2.0);
    // 120 is one notch: Qt counts the wheel's angle in eighths of a degree, and a notch is 15
    // degrees.
    QWheelEvent event(inside, widget->mapToGlobal(inside), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the caller can read the slider's value straight after.
    QApplication::sendEvent(widget, &event);
}

TEST_F(OptionsDialogTest, TheWheelAwayLowersTheSliderAsUpDoesAndTowardsRaisesIt)
{
    Open();
    TurnWheel(dialog_.RychlostTB, 120);
    const int away = dialog_.RychlostTB->value();
    // Only the direction is checked, since how far a notch goes depends on the desktop's scroll
    // setting.
    EXPECT_LT(away, 5);
    TurnWheel(dialog_.RychlostTB, -120);
    TurnWheel(dialog_.RychlostTB, -120);
    EXPECT_GT(dialog_.RychlostTB->value(), 5);
    // One notch away and two towards leave one step above 5, which must be as long as the step
    // below it.
    EXPECT_EQ(dialog_.RychlostTB->value() - 5, 5 - away); // the same step either way
}

TEST_F(OptionsDialogTest, ReversedControlsFromADefinitionDoNotTurnTheKeysOrWheelAround)
{
    // Qt's property that turns keys and wheel around. With it set, Page Up must still go from 5 to
    // 3.
    dialog_.RychlostTB->setInvertedControls(true);
    Open();
    dialog_.RychlostTB->setFocus();
    QTest::keyClick(dialog_.RychlostTB, Qt::Key_PageUp);
    EXPECT_EQ(dialog_.RychlostTB->value(), 3);
    TurnWheel(dialog_.RychlostTB, 120);
    EXPECT_LT(dialog_.RychlostTB->value(), 3);
}

struct SoundCase {
    const char* name;
    std::uint8_t mode;
    bool opensChecked;
    int clicksCount; // clicks on the box
    std::uint8_t stored;
};

// Any mode but 0 opens checked. A box left as it opened keeps the exact mode, so 2 is not
// flattened to 1, even after two clicks. A box that ends different gives 0 when unchecked and 1
// when checked.
const SoundCase SoundCases[] = {
    {"mode2_untouched_keeps_2", 2, true, 0, 2},
    {"mode2_unchecked_gives_0", 2, true, 1, 0},
    {"mode2_unchecked_and_checked_keeps_2", 2, true, 2, 2},
    {"mode0_checked_gives_1", 0, false, 1, 1},
    {"mode1_unchecked_gives_0", 1, true, 1, 0},
    {"mode0_untouched_keeps_0", 0, false, 0, 0},
};

class SoundModeTest : public OptionsDialogTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundModeTest, TheBoxChangesTheModeOnlyWhenItEndsDifferent)
{
    const SoundCase& c = GetParam();
    target_.soundMode = c.mode;
    Open();
    EXPECT_EQ(dialog_.ZvukyCh->isChecked(), c.opensChecked);
    for (int i = 0; i < c.clicksCount; ++i)
        dialog_.ZvukyCh->click();
    Ok();
    EXPECT_EQ(target_.soundMode, c.stored);
    EXPECT_EQ(target_.PrepareBoardCalls(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundModeTest, ::testing::ValuesIn(SoundCases), [](const auto& row) { return std::string(row.param.name); });

TEST_F(OptionsDialogTest, ANewDensityIsStoredThenTheBoardIsLaidAgain)
{
    Open();
    dialog_.HustotaTB->setValue(8);
    Ok();
    // The new density is stored first, for the board is laid from the stored values. The 0 says
    // that no new game is asked for.
    EXPECT_EQ(target_.calls,
        (QStringList{QStringLiteral("apply interval 500 grid 8 gridColor ff0000 backColor 808080 sound 1"),
            QStringLiteral("PrepareBoard 0")}));
}

TEST_F(OptionsDialogTest, TheBoardIsLaidBeforeTheDialogCloses)
{
    struct ClosingProbe : FakeTarget {
        QDialog* dialog = nullptr;
        bool visibleAtPrepare = false;
        void PrepareBoard(bool newGame) override
        {
            // Noted before the base call, while the dialog is still handling "OK".
            visibleAtPrepare = dialog->isVisible();
            FakeTarget::PrepareBoard(newGame);
        }
    } probe;
    probe.dialog = &dialog_;
    // Takes the place of the fixture's target, so the dialog is shown directly and not through
    // Open, which clears the other target's calls.
    dialog_.SetTarget(&probe);
    dialog_.show();
    dialog_.HustotaTB->setValue(3);
    dialog_.OKBtn->click();
    EXPECT_EQ(probe.PrepareBoardCalls(), 1);
    EXPECT_TRUE(probe.visibleAtPrepare);
}

// The change is noted when the slider moves, not found by comparing values at the end: 5 to 6 and
// back to 5 still lays the board.
TEST_F(OptionsDialogTest, DensityMovedAwayAndBackStillCountsAsAChange)
{
    Open();
    dialog_.HustotaTB->setFocus();
    QTest::keyClick(dialog_.HustotaTB, Qt::Key_Right);
    QTest::keyClick(dialog_.HustotaTB, Qt::Key_Left);
    EXPECT_EQ(dialog_.HustotaTB->value(), 5);
    Ok();
    EXPECT_EQ(target_.gridSize, 5);
    EXPECT_EQ(target_.PrepareBoardCalls(), 1);
}

TEST_F(OptionsDialogTest, AColourChoiceLaysTheBoardAgain)
{
    Open();
    UserPicks(*dialog_.BarvaPozadiC, 1); // Kaštanová
    Ok();
    // Only the background changes; the grid keeps its blue.
    EXPECT_EQ(target_.backColor, 0x000080u);
    EXPECT_EQ(target_.gridColor, 0xFF0000u);
    EXPECT_EQ(target_.PrepareBoardCalls(), 1);
}

TEST_F(OptionsDialogTest, OtherConfirmedStoresTheDialogsColour)
{
    gridDialog_.answer = 0x123456;
    Open();
    UserPicks(*dialog_.BarvaMrizeC, 16);
    // The colour dialog starts from the colour in use, not from a fixed one.
    EXPECT_EQ(gridDialog_.initial, 0xFF0000u);
    Ok();
    EXPECT_EQ(target_.gridColor, 0x123456u);
    EXPECT_EQ(target_.PrepareBoardCalls(), 1);
}

// No answer is scripted, so the colour dialog ends without a colour. The old one stays, but having
// picked the entry is already a change.
TEST_F(OptionsDialogTest, OtherCancelledStillCountsAsAChange)
{
    Open();
    UserPicks(*dialog_.BarvaMrizeC, 16);
    EXPECT_EQ(gridDialog_.runs, 1);
    Ok();
    EXPECT_EQ(target_.gridColor, 0xFF0000u);
    EXPECT_EQ(target_.PrepareBoardCalls(), 1);
}

TEST_F(OptionsDialogTest, AnOpeningForgetsTheChangesOfTheLastOne)
{
    Open();
    // This change is cancelled, and what was noted about it must not reach the next "OK".
    dialog_.HustotaTB->setValue(9);
    dialog_.StornoBtn->click();
    target_.gridSize = 7; // the density moves the slider at the next opening
    Open();
    Ok();
    // Loading 7 into a slider left at 9 moves it, yet a move made by the opening is not the user's
    // change.
    EXPECT_EQ(target_.PrepareBoardCalls(), 0);
}

// 0x123456 matches none of the named colours, so the list falls back on its last entry. "OK" must
// then give back the very same value and not take the entry for a new choice.
TEST_F(OptionsDialogTest, AnUnreadableColourOpensOnOtherAndIsKept)
{
    target_.backColor = 0x123456;
    Open();
    EXPECT_EQ(dialog_.BarvaPozadiC->currentText(), QStringLiteral("Jiná..."));
    Ok();
    EXPECT_EQ(target_.backColor, 0x123456u);
    EXPECT_EQ(target_.PrepareBoardCalls(), 0);
}

TEST_F(OptionsDialogTest, ADensityTheSliderClampsIsStoredClampedAndTheBoardFollows)
{
    target_.gridSize = 20;
    Open();
    EXPECT_EQ(dialog_.HustotaTB->value(), 12);
    Ok();
    EXPECT_EQ(target_.gridSize, 12);
    // Unlike a speed brought into range, this lays the board again: 20 becomes 12, and the grid on
    // the screen must follow.
    EXPECT_EQ(target_.PrepareBoardCalls(), 1);
}

// Every way of cancelling: nothing is stored, the next opening shows the
// stored values again.
struct CancelCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*cancel)(TMoznostiFm&);
};

const CancelCase CancelCases[] = {
    {"Storno", [](TMoznostiFm& d) { d.StornoBtn->click(); }},
    {"Escape", [](TMoznostiFm& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    {"CloseBox", [](TMoznostiFm& d) { d.close(); }},
};

class CancelTest : public OptionsDialogTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, StoresNothing)
{
    gridDialog_.answer = 0x123456;
    Open();
    // Every control is moved away from its stored value, so one that stored early or was not
    // loaded again would show up below.
    dialog_.RychlostTB->setValue(0);
    dialog_.HustotaTB->setValue(11);
    UserPicks(*dialog_.BarvaMrizeC, 16);
    UserPicks(*dialog_.BarvaPozadiC, 0);
    dialog_.ZvukyCh->click();
    GetParam().cancel(dialog_);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(dialog_.result(), QDialog::Rejected);
    // Checked before the second Open, which empties the list.
    EXPECT_TRUE(target_.calls.isEmpty()) << target_.calls.join(", ").toStdString();

    // The same dialog object still holds the moved controls, so the old values can only come from
    // reading the target again.
    Open();
    EXPECT_EQ(dialog_.RychlostTB->value(), 5);
    EXPECT_EQ(dialog_.HustotaTB->value(), 5);
    EXPECT_EQ(dialog_.BarvaMrizeC->currentText(), QStringLiteral("Modrá"));
    EXPECT_EQ(dialog_.BarvaPozadiC->currentText(), QStringLiteral("Šedá"));
    EXPECT_TRUE(dialog_.ZvukyCh->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CancelTest, ::testing::ValuesIn(CancelCases), [](const auto& row) { return std::string(row.param.name); });

TEST_F(OptionsDialogTest, EnterIsOk)
{
    Open();
    dialog_.HustotaTB->setFocus();
    dialog_.HustotaTB->setValue(4);
    // The slider has no use for Return and passes it on to the dialog, which presses its default
    // button.
    QTest::keyClick(dialog_.HustotaTB, Qt::Key_Return);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_EQ(target_.gridSize, 4);
    EXPECT_EQ(target_.PrepareBoardCalls(), 1);
}

// SetTarget is never called here, so both the opening and "OK" must cope with having no target.
TEST(OptionsDialogWithoutTarget, OkStoresNothingAndCloses)
{
    TMoznostiFm dialog;
    dialog.show();
    dialog.OKBtn->click();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
