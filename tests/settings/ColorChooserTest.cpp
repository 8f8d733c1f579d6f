// The colour chooser's list, its assignments and the user's choices.
#include "ColorChooserFixture.h"
#include "RowName.h"

#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Chooser = TVyberBarvy;

// Gives the texts of the whole list in order, special items included, so a position in the result
// is also the row's index in the chooser.
QStringList Items(const Chooser& chooser)
{
    QStringList items;
    for (int i = 0; i < chooser.count(); ++i)
        items << chooser.itemText(i);
    return items;
}

// Takes the names from the StandardColors table in its own order, so the expected list follows the
// table and is not spelled out a second time here.
QStringList StandardNames()
{
    QStringList names;
    for (WinColor color : StandardColors)
        names << ColorToText(color);
    return names;
}

// Whether the swatch of the list row `index` (painted as the open list
// paints it) shows `color`: solid, or as the hatch of "Jiná..." over the
// row's background.
bool SwatchShows(Chooser& chooser, int index, WinColor color)
{
    // An unusual background that no test asks for as a swatch colour, so the gaps of a hatch
    // cannot be mistaken for its lines.
    const QRgb background = qRgb(0xF0, 0xE0, 0xD0);
    // In this format pixel() gives opaque values, which compare directly with those made by qRgb.
    QImage row(140, Chooser::ItemHeight, QImage::Format_RGB32);
    chooser.DrawItem(row, index, false, background, qRgb(0x10, 0x10, 0x10));
    int inColor = 0;
    // Looks at 25 columns by 10 rows, 250 pixels.
    for (int y = 3; y <= 12; ++y)
        for (int x = 4; x <= 28; ++x) {
            const QRgb pixel = row.pixel(x, y);
            // A third colour, such as a blended edge or the text colour, means the row shows
            // something else.
            if (pixel != WinColorToRgb(color) && pixel != background)
                return false;
            inColor += pixel == WinColorToRgb(color);
        }
    // A solid swatch counts 250 and a hatch fewer; the threshold keeps a patch of bare background,
    // which would count 0, from passing.
    return inColor > 40;
}

// Where a special item stands in the list; absent items are not listed (-1).
struct ListCase {
    // An absent item is marked -1 because QStringList::indexOf gives the same for a missing text,
    // so the two compare without a special case.
    const char* name;
    Chooser::TSpecPolozky specials;
    int autoIndex, zadnaIndex, jinaIndex;
};

// The sixteen colours follow the leading specials and "Jiná..." follows them: with no leading item
// it stands at 16, with one at 1 + 16 = 17, with two at 2 + 16 = 18.
const ListCase ListCases[] = {
    {"none", {}, -1, -1, -1},
    {"other only", Chooser::spJinaBarva, -1, -1, 16},
    {"automatic only", Chooser::spAutoBarva, 0, -1, -1},
    {"none colour only", Chooser::spZadnaBarva, -1, 0, -1},
    {"none colour and other", Chooser::spZadnaBarva | Chooser::spJinaBarva, -1, 0, 17},
    {"all three", Chooser::spAutoBarva | Chooser::spZadnaBarva | Chooser::spJinaBarva, 0, 1, 18},
};

class ChooserListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ChooserListTest, ListsSpecialsAroundTheSixteenColours)
{
    const ListCase& c = GetParam();
    Chooser chooser;
    chooser.SetSpecPolozky(c.specials);
    QStringList expected;
    if (c.autoIndex >= 0)
        expected << QStringLiteral("Automatická");
    if (c.zadnaIndex >= 0)
        expected << QStringLiteral("Žádná");
    expected << StandardNames();
    if (c.jinaIndex >= 0)
        expected << QStringLiteral("Jiná...");
    EXPECT_EQ(Items(chooser), expected);
    EXPECT_EQ(Items(chooser).indexOf(QStringLiteral("Automatická")), c.autoIndex);
    EXPECT_EQ(Items(chooser).indexOf(QStringLiteral("Žádná")), c.zadnaIndex);
    EXPECT_EQ(Items(chooser).indexOf(QStringLiteral("Jiná...")), c.jinaIndex);
    // Each special item acts as its kind where it stands; a kind whose item
    // is absent is refused.
    chooser.SetSpecBarva(Chooser::sbAutoBarva);
    // The chooser starts as an ordinary colour, so a refusal here leaves it at sbObyc.
    EXPECT_EQ(chooser.SpecBarva(), c.autoIndex >= 0 ? Chooser::sbAutoBarva : Chooser::sbObyc);
    if (c.autoIndex >= 0) {
        EXPECT_EQ(chooser.currentIndex(), c.autoIndex);
    }
    chooser.SetSpecBarva(Chooser::sbZadnaBarva);
    // In the "automatic only" row the chooser holds sbAutoBarva by now, and the refused request
    // still has to end at sbObyc: a refusal does not keep the earlier special kind.
    EXPECT_EQ(chooser.SpecBarva(), c.zadnaIndex >= 0 ? Chooser::sbZadnaBarva : Chooser::sbObyc);
    if (c.zadnaIndex >= 0) {
        EXPECT_EQ(chooser.currentIndex(), c.zadnaIndex);
    }
    chooser.SetBarva(0x123456);
    // 0x123456 is none of the sixteen colours, so it needs "Jiná..." to stand on; without that
    // item the selection falls back to black.
    EXPECT_EQ(chooser.currentIndex(), c.jinaIndex >= 0 ? c.jinaIndex : Items(chooser).indexOf(QStringLiteral("Černá")));
    // The open list shows every row.
    EXPECT_EQ(chooser.maxVisibleItems(), chooser.count());
}

INSTANTIATE_TEST_SUITE_P(Table, ChooserListTest, ::testing::ValuesIn(ListCases), RowName);

TEST(ColorChooser, StartsBlackWithOtherAsItsOnlySpecialItem)
{
    Chooser chooser;
    EXPECT_EQ(chooser.Barva(), 0x000000u);
    EXPECT_EQ(chooser.SpecBarva(), Chooser::sbObyc);
    // The single flag is wrapped into the set type so that both sides of the comparison have the
    // same type.
    EXPECT_EQ(chooser.SpecPolozky(), Chooser::TSpecPolozky(Chooser::spJinaBarva));
    EXPECT_EQ(chooser.currentText(), QStringLiteral("Černá"));
    EXPECT_FALSE(chooser.isEditable());
    EXPECT_EQ(chooser.count(), 17);
}

TEST(ColorChooser, VersionCannotBeOverwritten)
{
    Chooser chooser;
    // The assignment is accepted and dropped: setProperty reports success, yet the text read back
    // is unchanged. A definition that carries this value therefore loads without an error.
    EXPECT_TRUE(chooser.setProperty("Verze", QStringLiteral("2.0")));
    EXPECT_EQ(chooser.property("Verze").toString(), QStringLiteral("TVyberBarvy 1.0"));
}

struct BarvaCase {
    const char* name;
    Chooser::TSpecPolozky specials;
    // The colour handed in and the colour expected back differ where the chooser cannot show it,
    // as with 0x123456 and no "Jiná...".
    WinColor assigned;
    WinColor barva;
    const char* selected;
};

// The colours are written with blue in the high byte and red in the low one, so 0xFF0000 is blue
// and 0x00FFFF is yellow.
const BarvaCase BarvaCases[] = {
    {"a standard colour selects its name", Chooser::spJinaBarva, 0xFF0000, 0xFF0000, "Modrá"},
    {"another colour selects other", Chooser::spJinaBarva, 0x123456, 0x123456, "Jiná..."},
    {"another colour without other falls back to black", {}, 0x123456, 0x000000, "Černá"},
    {"a standard colour without other", {}, 0x00FFFF, 0x00FFFF, "Žlutá"},
    {"white with all specials", Chooser::spAutoBarva | Chooser::spZadnaBarva | Chooser::spJinaBarva, 0xFFFFFF, 0xFFFFFF,
        "Bílá"},
};

class ChooserBarvaTest : public ::testing::TestWithParam<BarvaCase> {};

TEST_P(ChooserBarvaTest, AssignmentSelectsTheColoursItemSilently)
{
    const BarvaCase& c = GetParam();
    Chooser chooser;
    chooser.SetSpecPolozky(c.specials);
    // Starts from silver, which no row expects at the end. A new chooser is black, so the row that
    // falls back to black would otherwise pass even if the assignment did nothing.
    chooser.SetBarva(0xC0C0C0);
    QSignalSpy changes(&chooser, &Chooser::Change);
    QSignalSpy clicks(&chooser, &Chooser::Clicked);
    chooser.SetBarva(c.assigned);
    EXPECT_EQ(chooser.Barva(), c.barva);
    EXPECT_EQ(chooser.SpecBarva(), Chooser::sbObyc);
    EXPECT_EQ(chooser.currentText(), QString::fromUtf8(c.selected));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(clicks.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ChooserBarvaTest, ::testing::ValuesIn(BarvaCases), RowName);

TEST(ColorChooser, BarvaIsAPropertyTheDefinitionCanSet)
{
    Chooser chooser;
    EXPECT_TRUE(chooser.setProperty("Barva", 0x808080u));
    EXPECT_EQ(chooser.currentText(), QStringLiteral("Šedá"));
}

// With this set the rows stand as follows: 0 automatic, 1 none, 2 to 17 the colours, 18 "Jiná...".
// The fixed indexes and the "2 +" sums in the tests below rest on it.
constexpr Chooser::TSpecPolozky AllSpecials = Chooser::spAutoBarva | Chooser::spZadnaBarva | Chooser::spJinaBarva;

TEST(ColorChooserSpecBarva, SpecialKindsSelectTheirItemsWithTheirColours)
{
    Chooser chooser;
    chooser.SetSpecPolozky(AllSpecials);
    // Red differs from the white and the black expected next, so both steps have to change the
    // colour.
    chooser.SetBarva(0x0000FF);
    QSignalSpy changes(&chooser, &Chooser::Change);

    chooser.SetSpecBarva(Chooser::sbZadnaBarva);
    EXPECT_EQ(chooser.SpecBarva(), Chooser::sbZadnaBarva);
    EXPECT_EQ(chooser.Barva(), 0xFFFFFFu);
    EXPECT_EQ(chooser.currentIndex(), 1);

    chooser.SetSpecBarva(Chooser::sbAutoBarva);
    EXPECT_EQ(chooser.SpecBarva(), Chooser::sbAutoBarva);
    EXPECT_EQ(chooser.Barva(), 0x000000u);
    EXPECT_EQ(chooser.currentIndex(), 0);

    // Back to an ordinary kind: colour and selection stay as they are.
    chooser.SetSpecBarva(Chooser::sbObyc);
    EXPECT_EQ(chooser.SpecBarva(), Chooser::sbObyc);
    EXPECT_EQ(chooser.Barva(), 0x000000u);
    EXPECT_EQ(chooser.currentIndex(), 0);
    EXPECT_EQ(changes.count(), 0);
}

TEST(ColorChooserSpecBarva, AKindWhoseItemIsAbsentIsRefused)
{
    Chooser chooser; // only "Jiná..."
    // Blue rather than the starting black, so a refusal that wrongly reset the colour would show.
    chooser.SetBarva(0xFF0000);
    chooser.SetSpecBarva(Chooser::sbAutoBarva);
    EXPECT_EQ(chooser.SpecBarva(), Chooser::sbObyc);
    EXPECT_EQ(chooser.Barva(), 0xFF0000u);
    EXPECT_EQ(chooser.currentText(), QStringLiteral("Modrá"));
    chooser.SetSpecBarva(Chooser::sbZadnaBarva);
    EXPECT_EQ(chooser.SpecBarva(), Chooser::sbObyc);
    EXPECT_EQ(chooser.currentText(), QStringLiteral("Modrá"));
}

TEST(ColorChooserSpecBarva, TheOwnerDecidesTheSpecialColours)
{
    Chooser chooser;
    chooser.SetSpecPolozky(AllSpecials);
    QList<Chooser::TSpecPolozka> asked;
    // The handler answers through the reference: what it leaves in the colour is what the chooser
    // takes.
    chooser.OnUrciSpecBarvu = [&](Chooser& sender, Chooser::TSpecPolozka polozka, WinColor& color) {
        EXPECT_EQ(&sender, &chooser);
        EXPECT_EQ(color, 0x000000u); // comes in black
        asked << polozka;
        if (polozka == Chooser::spAutoBarva)
            color = 0x00FF00;
    };
    chooser.SetSpecBarva(Chooser::sbAutoBarva);
    EXPECT_EQ(chooser.Barva(), 0x00FF00u);
    // A handler that leaves the colour alone gives black.
    chooser.SetSpecBarva(Chooser::sbZadnaBarva);
    EXPECT_EQ(chooser.Barva(), 0x000000u);
    // One question for each of the two assignments, in their order. This is compared before the
    // swatches are painted, because painting "Jiná..." asks the handler as well and would lengthen
    // the list.
    EXPECT_EQ(asked, (QList<Chooser::TSpecPolozka>{Chooser::spAutoBarva, Chooser::spZadnaBarva}));
    // "Jiná..." too is the owner's to colour: a hatch in black here, not the
    // current colour.
    chooser.SetBarva(0xFF0000);
    // The current colour is blue by now, so a black hatch can only come from the handler's
    // untouched colour.
    EXPECT_TRUE(SwatchShows(chooser, 18, 0x000000));
    EXPECT_FALSE(SwatchShows(chooser, 18, 0xFF0000));
    EXPECT_EQ(asked.last(), Chooser::spJinaBarva);
}

TEST(ColorChooserSpecBarva, WithoutAnOwnerSpecialColoursAreBlackWhiteAndTheCurrent)
{
    Chooser chooser;
    chooser.SetSpecPolozky(AllSpecials);
    chooser.SetBarva(0x123456);
    EXPECT_TRUE(SwatchShows(chooser, 0, 0x000000));
    // Without a handler "Jiná..." is painted in the chooser's current colour.
    EXPECT_TRUE(SwatchShows(chooser, 18, 0x123456));
    chooser.SetSpecBarva(Chooser::sbAutoBarva);
    EXPECT_EQ(chooser.Barva(), 0x000000u);
    chooser.SetSpecBarva(Chooser::sbZadnaBarva);
    EXPECT_EQ(chooser.Barva(), 0xFFFFFFu);
}

TEST(ColorChooserSpecPolozky, ChangingTheSetKeepsAnUnnamedColourOnOther)
{
    Chooser chooser;
    chooser.SetBarva(0x123456);
    chooser.SetSpecPolozky(AllSpecials);
    EXPECT_EQ(chooser.Barva(), 0x123456u);
    // Two items were added in front, so "Jiná..." moves from 16 to 18 and the selection has to
    // move with it.
    EXPECT_EQ(chooser.currentIndex(), 18);
    EXPECT_EQ(chooser.currentText(), QStringLiteral("Jiná..."));
    // Without "Jiná..." the colour has nowhere to show and becomes black.
    chooser.SetSpecPolozky({});
    EXPECT_EQ(chooser.Barva(), 0x000000u);
    EXPECT_EQ(chooser.currentText(), QStringLiteral("Černá"));
}

TEST(ColorChooserSpecPolozky, ASpecialChoiceFollowsItsItemToItsNewPosition)
{
    Chooser chooser;
    chooser.SetSpecPolozky(Chooser::spZadnaBarva | Chooser::spJinaBarva);
    chooser.SetSpecBarva(Chooser::sbZadnaBarva);
    ASSERT_EQ(chooser.currentIndex(), 0);
    chooser.SetSpecPolozky(AllSpecials);
    EXPECT_EQ(chooser.currentIndex(), 1);
    EXPECT_EQ(chooser.currentText(), QStringLiteral("Žádná"));
}

TEST(ColorChooserSpecPolozky, TheDefinitionSetsItByName)
{
    Chooser chooser;
    // Flag names joined by "|" are how Qt writes a set of flags as text; the conversion fails
    // unless the type is known to the meta-object system.
    QVariant value(QStringLiteral("spAutoBarva|spJinaBarva"));
    ASSERT_TRUE(value.convert(QMetaType::fromType<Chooser::TSpecPolozky>()));
    EXPECT_TRUE(chooser.setProperty("SpecPolozky", value));
    // One special item before the sixteen colours and one after them: 1 + 16 + 1 = 18.
    EXPECT_EQ(chooser.count(), 18);
    EXPECT_EQ(chooser.itemText(0), QStringLiteral("Automatická"));
    EXPECT_EQ(chooser.itemText(17), QStringLiteral("Jiná..."));
}

// --- The user's choices ---------------------------------------------------------

class ChooserClickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chooser_.SetSpecPolozky(AllSpecials);
        chooser_.SetBarva(0xFF0000);
        dialog_.Install(chooser_);
        QObject::connect(&chooser_, &Chooser::Clicked, &chooser_, [this] {
            // Notes the colour and kind as they are while the signal is being handled, which
            // proves that the choice was taken before it was reported. The colour is in
            // hexadecimal without padding, so red 0x0000FF reads "ff", and sbObyc reads 0.
            events_ << QStringLiteral("Clicked %1 %2").arg(chooser_.Barva(), 0, 16).arg(chooser_.SpecBarva());
        });
        QObject::connect(&chooser_, &Chooser::Change, &chooser_, [this] { events_ << QStringLiteral("Change"); });
        // The list and the keys need a chooser that is on the screen.
        chooser_.show();
    }

    Chooser chooser_;
    // Declared after the chooser and so destroyed before it: the timer that watches for the dialog
    // refers to the chooser and must stop first.
    ScriptedColorDialog dialog_;
    QStringList events_;
};

TEST_F(ChooserClickTest, PickingAStandardColourTakesItBeforeClickAndChange)
{
    UserPicks(chooser_, 2 + 9); // Červená
    EXPECT_EQ(chooser_.Barva(), 0x0000FFu);
    // Clicked comes before Change, and one pick gives exactly one of each.
    EXPECT_EQ(events_, (QStringList{QStringLiteral("Clicked ff 0"), QStringLiteral("Change")}));
    EXPECT_EQ(dialog_.runs, 0);
}

TEST_F(ChooserClickTest, PickingTheSpecialItemsTakesTheirKinds)
{
    UserPicks(chooser_, 1);
    EXPECT_EQ(chooser_.SpecBarva(), Chooser::sbZadnaBarva);
    EXPECT_EQ(chooser_.Barva(), 0xFFFFFFu);
    UserPicks(chooser_, 0);
    EXPECT_EQ(chooser_.SpecBarva(), Chooser::sbAutoBarva);
    EXPECT_EQ(chooser_.Barva(), 0x000000u);
    UserPicks(chooser_, 2 + 12); // Modrá again: an ordinary colour
    EXPECT_EQ(chooser_.SpecBarva(), Chooser::sbObyc);
    EXPECT_EQ(chooser_.Barva(), 0xFF0000u);
    // Three picks with two signals each.
    EXPECT_EQ(events_.count(), 6);
}

TEST_F(ChooserClickTest, OtherRunsTheColourDialogFromTheCurrentColour)
{
    // Has to be set before the pick, as the dialog is opened and answered while the click is still
    // being handled.
    dialog_.answer = 0x123456;
    UserPicks(chooser_, 18);
    EXPECT_EQ(dialog_.runs, 1);
    EXPECT_EQ(dialog_.initial, 0xFF0000u);
    EXPECT_EQ(chooser_.Barva(), 0x123456u);
    EXPECT_EQ(chooser_.currentIndex(), 18);
    // The signals carry the dialog's colour, so they are sent after it has closed and not when the
    // item is clicked.
    EXPECT_EQ(events_, (QStringList{QStringLiteral("Clicked 123456 0"), QStringLiteral("Change")}));
}

TEST_F(ChooserClickTest, AStandardColourFromTheDialogSelectsItsOwnItem)
{
    dialog_.answer = 0x00FFFF;
    UserPicks(chooser_, 18);
    // The selection leaves "Jiná..." for the colour's own row, as it does when such a colour is
    // assigned.
    EXPECT_EQ(chooser_.currentText(), QStringLiteral("Žlutá"));
}

TEST_F(ChooserClickTest, ACancelledDialogKeepsTheColourButStillReportsTheChoice)
{
    dialog_.answer = std::nullopt;
    UserPicks(chooser_, 18);
    EXPECT_EQ(dialog_.runs, 1);
    EXPECT_EQ(chooser_.Barva(), 0xFF0000u);
    // After a cancel the selection stays on "Jiná..." although blue has a row of its own; the
    // colour is not looked up again.
    EXPECT_EQ(chooser_.currentIndex(), 18);
    EXPECT_EQ(events_, (QStringList{QStringLiteral("Clicked ff0000 0"), QStringLiteral("Change")}));
}

TEST_F(ChooserClickTest, SteppingOntoOtherWithTheArrowKeyOpensTheDialogAtOnce)
{
    chooser_.SetBarva(0xFFFFFF); // Bílá, the last colour
    chooser_.setFocus();
    // White is at 17, the row just before "Jiná...", so one step down reaches it. No answer was
    // set, so the dialog is cancelled and white is kept.
    QTest::keyClick(&chooser_, Qt::Key_Down);
    EXPECT_EQ(dialog_.runs, 1);
    EXPECT_EQ(chooser_.currentIndex(), 18);
    QTest::keyClick(&chooser_, Qt::Key_Up);
    EXPECT_EQ(chooser_.Barva(), 0xFFFFFFu);
    // Two steps, Clicked and Change for each; the cancelled dialog counts as a step.
    EXPECT_EQ(events_.count(), 4);
}

// The open list (Alt+Down) acts on each item its arrow keys reach, as the
// closed control does.
TEST_F(ChooserClickTest, SteppingThroughTheOpenListActsOnEachItemReached)
{
    chooser_.setFocus();
    QTest::keyClick(&chooser_, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = chooser_.view();
    ASSERT_TRUE(list->isVisible()) << "Alt+Down opens the list";
    QTest::keyClick(list, Qt::Key_Down); // from Modrá to Fuchsiová
    EXPECT_EQ(chooser_.Barva(), 0xFF00FFu);
    // Blue is at 2 + 12 = 14, and one step down gives 15.
    EXPECT_EQ(chooser_.currentIndex(), 2 + 13);
    EXPECT_EQ(events_, (QStringList{QStringLiteral("Clicked ff00ff 0"), QStringLiteral("Change")}));
    EXPECT_TRUE(list->isVisible()) << "the list stays open";
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up); // back over Modrá to Žlutá
    EXPECT_EQ(chooser_.Barva(), 0x00FFFFu);
    // Three steps so far, one down and two up, with two signals each; passing over blue counts as
    // a choice too.
    EXPECT_EQ(events_.count(), 6);
    // Enter closes the list on the item already chosen without choosing again.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(events_.count(), 6);
    EXPECT_EQ(chooser_.Barva(), 0x00FFFFu);
    EXPECT_EQ(dialog_.runs, 0);
}

TEST_F(ChooserClickTest, ReachingOtherInTheOpenListOpensTheDialogAtOnce)
{
    chooser_.SetBarva(0xFFFFFF); // Bílá, the last colour
    dialog_.answer = 0x123456;
    chooser_.setFocus();
    QTest::keyClick(&chooser_, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = chooser_.view();
    ASSERT_TRUE(list->isVisible());
    // Jumps from 17 to the last row, 18, by a key other than the arrows; any way of reaching the
    // item must open the dialog.
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(dialog_.runs, 1);
    EXPECT_EQ(dialog_.initial, 0xFFFFFFu);
    EXPECT_EQ(chooser_.Barva(), 0x123456u);
    EXPECT_EQ(chooser_.currentIndex(), 18);
    EXPECT_FALSE(list->isVisible()) << "the dialog opens over a closed list";
    // A single pair of signals: closing the list for the dialog must not report the choice a
    // second time.
    EXPECT_EQ(events_, (QStringList{QStringLiteral("Clicked 123456 0"), QStringLiteral("Change")}));
}

} // namespace
