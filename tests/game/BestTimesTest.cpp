// The record rule and the table's order.
#include "game/BestTimes.h"

#include <gtest/gtest.h>

namespace {

// Checks when a finished game counts as a record, how the table orders and replaces its rows, and
// how the watch joins the two over a run of games. Small builders make rows and finishes, so that
// a case states just what sets it apart from a plain accepted game. The watch is driven by
// GameBegun, SettingNow and GameFinished, then asked through TakeRecord; it writes into the table
// it was given, so the tests read that table between games. The date comes from a function handed
// to the watch, which keeps the results free of the calendar.
const QDate Today(2026, 12, 16);

// Hit rate and date are the same in rows built here, so two of them can differ in setting and time
// alone.
BestTime Row(int n, int speed, std::uint32_t ms)
{
    return BestTime{PlaySetting{n, speed}, ms, 90, Today};
}

// An empty stored row stands for a setting that has no time yet.
struct RecordCase {
    const char* name;
    FinishedGame game;
    std::optional<BestTime> stored;
    bool record;
};

// The plain case that may set a record: ended by the player's hit, out of running play, with the
// setting untouched. The time and the stored row then decide alone.
FinishedGame Played(std::uint32_t ms, int n = 5, int speed = 500)
{
    return FinishedGame{FinishRoute::PlayerHit, TGameState::Hra, false, Row(n, speed, ms)};
}

// Works on its own copy and leaves time and setting as they were, so a refusal comes from the
// route, the state or the change flag.
FinishedGame With(FinishedGame game, FinishRoute route, TGameState from, bool changed)
{
    game.Route = route;
    game.FinishedFrom = from;
    game.SettingChanged = changed;
    return game;
}

TEST(BestTimesTest, RecordDecisions)
{
    // Times compare strictly and in milliseconds: 40999 beats 41000, an equal 41000 does not, and
    // 41200 beats 41900 although both fall in second 41. The disqualified games have times of 1 or
    // 100 ms, which would win on time, so they fail only if the other conditions are checked.
    const RecordCase cases[] = {
        {"first time", Played(41000), std::nullopt, true},
        {"equal time", Played(41000), Row(5, 500, 41000), false},
        {"better by one millisecond", Played(40999), Row(5, 500, 41000), true},
        {"better within the same second", Played(41200), Row(5, 500, 41900), true},
        {"worse", Played(41001), Row(5, 500, 41000), false},
        {"developer key, first time", With(Played(1), FinishRoute::DeveloperKey, TGameState::Hra, false), std::nullopt,
            false},
        {"developer key from a pause", With(Played(1), FinishRoute::DeveloperKey, TGameState::Pausa, false),
            Row(5, 500, 41000), false},
        {"finished from a pause", With(Played(100), FinishRoute::PlayerHit, TGameState::Pausa, false), std::nullopt,
            false},
        {"completed another way", With(Played(100), FinishRoute::Other, TGameState::Hra, false), std::nullopt, false},
        {"density or speed changed during play", With(Played(100), FinishRoute::PlayerHit, TGameState::Hra, true),
            std::nullopt, false},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsRecord(c.game, c.stored), c.record);
    }
}

TEST(BestTimesTest, OtherDensityOrSpeedIsItsOwnRow)
{
    BestTimeTable table;
    table.Set(Row(5, 500, 41000));
    struct Case {
        const char* name;
        PlaySetting setting;
    } cases[] = {{"other density", {6, 500}}, {"other speed", {5, 440}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 90000 ms this is far slower than the 41000 of the stored row, so it can be a record
        // only if that row is left out of the comparison.
        const FinishedGame slower = Played(90000, c.setting.GridSize, c.setting.Speed);
        EXPECT_FALSE(table.Find(c.setting).has_value());
        EXPECT_TRUE(IsRecord(slower, table.Find(c.setting)));
        // The same game against the 5/500 row is refused, which shows that the caller's lookup by
        // setting keeps the densities and speeds apart, not IsRecord itself.
        EXPECT_FALSE(IsRecord(slower, table.Find(PlaySetting{5, 500})));
    }
}

TEST(BestTimesTest, TableIsOrderedByDensityThenSpeedAndKeepsOneRowASetting)
{
    BestTimeTable table;
    // Set in neither ascending nor descending order, so a table that merely kept the order of
    // insertion would fail.
    table.Set(Row(7, 500, 3000));
    table.Set(Row(2, 800, 4000));
    table.Set(Row(7, 200, 5000));
    table.Set(Row(2, 260, 6000));
    table.Set(Row(7, 500, 2500)); // replaces the first row
    const std::vector<PlaySetting> expected{{2, 260}, {2, 800}, {7, 200}, {7, 500}};
    // An assertion that stops the test, because the loop below indexes Rows() up to the expected
    // size. Five calls to Set must leave four rows.
    ASSERT_EQ(table.Rows().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.Rows()[i].Setting, expected[i]);
    }
    EXPECT_EQ(table.Find(PlaySetting{7, 500})->Ms, 2500u);
    table.Clear();
    EXPECT_TRUE(table.IsEmpty());
}

TEST(BestTimesTest, OneKeyGamesHaveRowsOfTheirOwnAfterThePointersRows)
{
    // The third member of a setting marks a one-key game, and it sorts ahead of density: 7/500 by
    // pointer comes before 2/260 by one key.
    BestTimeTable table;
    table.Set(BestTime{PlaySetting{2, 260, true}, 9000, 90, Today});
    table.Set(Row(7, 500, 3000));
    table.Set(BestTime{PlaySetting{7, 500, true}, 8000, 90, Today});
    table.Set(Row(2, 800, 4000));
    const std::vector<PlaySetting> expected{{2, 800}, {7, 500}, {2, 260, true}, {7, 500, true}};
    ASSERT_EQ(table.Rows().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.Rows()[i].Setting, expected[i]);
    }
    EXPECT_EQ(table.Find(PlaySetting{7, 500})->Ms, 3000u);
    EXPECT_EQ(table.Find(PlaySetting{7, 500, true})->Ms, 8000u);
    // The pointer's time is no bar to a slower one-key game, nor the other way.
    EXPECT_TRUE(IsRecord(FinishedGame{FinishRoute::PlayerHit, TGameState::Hra, false,
                             BestTime{PlaySetting{2, 800, true}, 50000, 90, Today}},
        table.Find(PlaySetting{2, 800, true})));
}

// The default setting is the one most games below begin with, so a finish counts as unchanged
// unless a test passes another.
GameFinish FinishByHit(std::uint32_t ms, PlaySetting setting = PlaySetting{5, 500})
{
    return GameFinish{FinishRoute::PlayerHit, TGameState::Hra, ms, setting, 90};
}

TEST(BestTimesTest, WatchJudgesEachFinishOfTheGameItFollows)
{
    BestTimeTable table;
    RecordWatch watch(table, [] { return Today; });

    watch.GameFinished(FinishByHit(1000)); // no game laid yet
    watch.SettingNow(PlaySetting{3, 500}); // nor anything to mark
    EXPECT_FALSE(watch.TakeRecord().has_value());
    EXPECT_TRUE(table.IsEmpty());

    watch.GameBegun(PlaySetting{5, 500});
    watch.SettingNow(PlaySetting{5, 500}); // the same setting is no change
    watch.GameFinished(FinishByHit(41000));
    // TakeRecord gives the setting of the new record and forgets it, so the second call comes back
    // empty.
    EXPECT_EQ(watch.TakeRecord(), (PlaySetting{5, 500}));
    EXPECT_FALSE(watch.TakeRecord().has_value()) << "told once";
    ASSERT_EQ(table.Rows().size(), 1u);
    EXPECT_EQ(table.Rows()[0].Ms, 41000u);
    EXPECT_EQ(table.Rows()[0].HitRate, 90);
    EXPECT_EQ(table.Rows()[0].Date, Today);

    // A second finish of the same laying counts for nothing.
    watch.GameFinished(FinishByHit(100));
    EXPECT_FALSE(watch.TakeRecord().has_value());
    EXPECT_EQ(table.Rows()[0].Ms, 41000u);

    // Changed and back during play: still changed.
    watch.GameBegun(PlaySetting{5, 500});
    watch.SettingNow(PlaySetting{6, 500});
    watch.SettingNow(PlaySetting{5, 500});
    // 100 ms would beat the stored 41000, so only the mark left by the change to 6/500 can refuse
    // it.
    watch.GameFinished(FinishByHit(100));
    EXPECT_FALSE(watch.TakeRecord().has_value()) << "a changed game sets no record, however fast";

    // The next game starts unmarked.
    watch.GameBegun(PlaySetting{5, 500});
    // One millisecond under 41000. It would fail if the refused 100 ms had reached the table.
    watch.GameFinished(FinishByHit(40999));
    EXPECT_EQ(watch.TakeRecord(), (PlaySetting{5, 500})) << "a new game starts unmarked";

    // A finish at another beat than the laying's, though nobody said so.
    watch.GameBegun(PlaySetting{5, 500});
    watch.GameFinished(FinishByHit(100, PlaySetting{5, 260}));
    EXPECT_FALSE(watch.TakeRecord().has_value());

    // The developer key, and a faster game that still comes after it.
    watch.GameBegun(PlaySetting{5, 500});
    // Had this 1 ms finish been stored, the 40998 after it could not be a record.
    watch.GameFinished(GameFinish{FinishRoute::DeveloperKey, TGameState::Hra, 1, PlaySetting{5, 500}, 0});
    EXPECT_FALSE(watch.TakeRecord().has_value());
    watch.GameBegun(PlaySetting{5, 500});
    watch.GameFinished(FinishByHit(40998));
    EXPECT_EQ(watch.TakeRecord(), (PlaySetting{5, 500}));
    EXPECT_EQ(table.Rows()[0].Ms, 40998u);
}

// Another copy of the game may have stored a faster time since the table
// was read: the finish is judged against the faster of the two, and the
// table takes the stored row.
TEST(BestTimesTest, WatchJudgesAgainstTheFasterOfTheTableAndTheStoredRow)
{
    BestTimeTable table;
    // The lookup captures this by reference, so each new value assigned below is what the next
    // finish is judged against.
    std::optional<BestTime> stored;
    int asked = 0;
    RecordWatch watch(
        table, [] { return Today; },
        [&](const PlaySetting&) {
            ++asked;
            return stored;
        });

    stored = BestTime{PlaySetting{5, 500}, 13501, 100, QDate(2026, 12, 1)};
    watch.GameBegun(PlaySetting{5, 500});
    // The table is still empty here, so the refusal comes from the stored 13501 alone. That row is
    // then copied in whole, with its own date and not today's.
    watch.GameFinished(FinishByHit(18001));
    EXPECT_FALSE(watch.TakeRecord().has_value()) << "slower than the stored row";
    ASSERT_EQ(table.Rows().size(), 1u);
    EXPECT_EQ(table.Rows()[0].Ms, 13501u);
    EXPECT_EQ(table.Rows()[0].Date, QDate(2026, 12, 1));

    // The table's own row is faster than the stored one: the table's stands.
    stored = BestTime{PlaySetting{5, 500}, 20000, 90, QDate(2026, 12, 2)};
    watch.GameBegun(PlaySetting{5, 500});
    // 15000 beats the stored 20000 but not the 13501 already in the table.
    watch.GameFinished(FinishByHit(15000));
    EXPECT_FALSE(watch.TakeRecord().has_value());
    EXPECT_EQ(table.Rows()[0].Ms, 13501u);

    watch.GameBegun(PlaySetting{5, 500});
    // One millisecond faster than the table's row, and faster than the stored 20000 too, so it
    // beats both.
    watch.GameFinished(FinishByHit(13500));
    EXPECT_EQ(watch.TakeRecord(), (PlaySetting{5, 500}));
    EXPECT_EQ(table.Rows()[0].Ms, 13500u);

    // The developer key never asks.
    const int before = asked;
    watch.GameBegun(PlaySetting{5, 500});
    watch.GameFinished(GameFinish{FinishRoute::DeveloperKey, TGameState::Hra, 1, PlaySetting{5, 500}, 0});
    EXPECT_EQ(asked, before);
}

} // namespace
