// Tests of the cue table and the no-stop rule against an output that records
// what reaches it, on a clock the test moves by hand.
#include "media/SoundPlayer.h"
#include "SteppedClock.h"
#include "WaveFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class RecordingOutput : public SoundDevice {
public:
    explicit RecordingOutput(std::vector<std::string>& log, std::vector<std::string>* titles = nullptr)
        : log_(log)
        , titles_(titles)
    {
    }
    void Start(const SoundClip& clip) override
    {
        log_.push_back(clip.Name.toStdString());
        if (titles_)
            titles_->push_back(clip.Title.toStdString());
    }
    void Stop() override { log_.emplace_back("stop"); }

private:
    std::vector<std::string>& log_;
    std::vector<std::string>* titles_;
};

// Always draws the numbers it was given, in turn.
class ScriptedRandom : public RandomSource {
public:
    // Records the bound it was asked for and returns the running number reduced to it: with next
    // at 3 and a bound of 19 it gives 3, then 4.
    int Below(int n) override
    {
        draws.push_back(n);
        return next++ % n;
    }
    double Real() override { return 0.0; }
    int next = 0;
    std::vector<int> draws;
};

// Every sound lasts 100 ms.
SoundBank AllSounds()
{
    QHash<QString, QByteArray> images;
    const QByteArray tenthOfASecond = ToneWave(440, 100, 1000);
    for (const char* name : {"Odkryt", "Zakryt", "Hotovo"})
        images.insert(QString::fromLatin1(name), tenthOfASecond);
    for (int k = 0; k < 19; ++k)
        images.insert(QString::asprintf("WAV%04d", k), tenthOfASecond);
    return BankOf(images);
}

class SoundPlayerTest : public testing::Test {
protected:
    SoundPlayerTest() { player.Open(AllSounds(), std::make_unique<RecordingOutput>(log)); }

    std::vector<std::string> log;
    SteppedClock clock{1000};
    ScriptedRandom random;
    SoundPlayer player{random, clock};
};

// One row per mode and event: what the output gets on an idle output, and
// what it gets while the previous sound still plays.
struct CueCase {
    int mode;
    SoundCue cue;
    std::vector<std::string> whenIdle;
    std::vector<std::string> whilePlaying;
};

const char* CueName(SoundCue cue)
{
    switch (cue) {
    case SoundCue::Reveal:
        return "hit";
    case SoundCue::Cover:
        return "cover";
    case SoundCue::Complete:
        return "completion";
    }
    return "?";
}

TEST_F(SoundPlayerTest, CueTableOverModesAndEvents)
{
    const std::string hit = "Odkryt";
    const std::string voice3 = "WAV0003";
    const std::string cover = "Zakryt";
    const std::string done = "Hotovo";
    const std::vector<CueCase> cases = {
        {0, SoundCue::Reveal, {}, {}},
        {0, SoundCue::Cover, {}, {}},
        {0, SoundCue::Complete, {}, {}},
        {1, SoundCue::Reveal, {hit}, {}}, // dropped while a sound plays
        {1, SoundCue::Cover, {cover}, {cover}},
        {1, SoundCue::Complete, {done}, {done}},
        {2, SoundCue::Reveal, {voice3}, {}},
        {2, SoundCue::Cover, {cover}, {cover}},
        {2, SoundCue::Complete, {done}, {done}},
        {3, SoundCue::Reveal, {}, {}},
        {3, SoundCue::Cover, {cover}, {cover}},
        {3, SoundCue::Complete, {done}, {done}},
        {200, SoundCue::Reveal, {}, {}},
        {255, SoundCue::Complete, {done}, {done}},
    };
    for (const CueCase& c : cases) {
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(testing::Message()
                << "mode " << c.mode << ", " << CueName(c.cue) << (busy ? ", a sound playing" : ", idle"));
            player.SetSoundMode(TSoundMode::Standard);
            clock.now += 1000; // everything before has ended
            if (busy) {
                player.PlayCue(SoundCue::Complete);
                clock.now += 99; // one millisecond left
            }
            log.clear();
            random.next = 3;
            player.SetSoundMode(static_cast<TSoundMode>(c.mode));
            player.PlayCue(c.cue);
            EXPECT_EQ(log, busy ? c.whilePlaying : c.whenIdle);
        }
    }
}

TEST_F(SoundPlayerTest, HitSoundsAgainOnceTheSoundHasEnded)
{
    player.PlayCue(SoundCue::Reveal);
    clock.now += 99;
    player.PlayCue(SoundCue::Reveal);
    clock.now += 1;
    player.PlayCue(SoundCue::Reveal);
    const std::string hit = "Odkryt";
    EXPECT_EQ(log, (std::vector<std::string>{hit, hit}));
}

TEST_F(SoundPlayerTest, CoverRightAfterHitReplacesIt)
{
    player.PlayCue(SoundCue::Reveal);
    player.PlayCue(SoundCue::Cover);
    // The cover's sound now plays its own 100 ms: a hit 50 ms later is dropped.
    clock.now += 50;
    player.PlayCue(SoundCue::Reveal);
    EXPECT_EQ(log, (std::vector<std::string>{"Odkryt", "Zakryt"}));
}

TEST_F(SoundPlayerTest, VoicesCoverTheWholeRangeFromTheSeededGenerator)
{
    const uint32_t seed = 20240611;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    SeededRandomSource seeded(seed);
    SoundPlayer voices(seeded, clock);
    voices.Open(AllSounds(), std::make_unique<RecordingOutput>(log));
    voices.SetSoundMode(TSoundMode::RandomVoices);
    std::set<std::string> heard;
    for (int hit = 0; hit < 400; ++hit) {
        clock.now += 100; // each voice has ended before the next hit
        log.clear();
        voices.PlayCue(SoundCue::Reveal);
        ASSERT_EQ(log.size(), 1u);
        heard.insert(log.front().substr(0, 7));
    }
    std::set<std::string> all;
    for (int k = 0; k < 19; ++k)
        all.insert(QString::asprintf("WAV%04d", k).toStdString());
    EXPECT_EQ(heard, all);
}

TEST_F(SoundPlayerTest, EveryVoiceHitDrawsOnceFromNineteenEvenWhenDropped)
{
    player.SetSoundMode(TSoundMode::RandomVoices);
    player.PlayCue(SoundCue::Reveal);
    player.PlayCue(SoundCue::Reveal); // dropped: the first voice still plays
    player.SetSoundMode(TSoundMode::Standard);
    player.PlayCue(SoundCue::Reveal);
    EXPECT_EQ(random.draws, (std::vector<int>{19, 19}));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SoundPlayerTest, ClockCountsAcrossTheWrap)
{
    struct Case {
        uint32_t start;
        uint32_t later;
        bool playing;
    } const cases[] = {
        {0xFFFFFFF0u, 0xFFFFFFFFu, true},
        {0xFFFFFFF0u, 0x00000053u, true}, // 99 ms after the start, past the wrap
        {0xFFFFFFF0u, 0x00000054u, false}, // 100 ms: ended
        {0xFFFFFFFFu, 0x00000000u, true},
        {0x00000010u, 0x00000010u, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.start << " then " << c.later);
        clock.now = c.start;
        player.PlayCue(SoundCue::Cover);
        clock.now = c.later;
        // A hit is dropped exactly while the cover's sound still plays.
        log.clear();
        player.PlayCue(SoundCue::Reveal);
        EXPECT_EQ(log.empty(), c.playing);
    }
}

TEST(SoundPlayer, SilentUntilOpenedAndWithoutAnOutput)
{
    std::vector<std::string> log;
    SteppedClock clock{1000};
    ScriptedRandom random;
    SoundPlayer player(random, clock);
    player.PlayCue(SoundCue::Complete);
    player.PlayCue(SoundCue::Cover);
    player.Open(AllSounds(), nullptr);
    player.PlayCue(SoundCue::Complete);
    player.Open(AllSounds(), std::make_unique<RecordingOutput>(log));
    // Nothing asked for before counts as playing: the hit, which never
    // interrupts a sound, is heard.
    player.PlayCue(SoundCue::Reveal);
    player.PlayCue(SoundCue::Complete);
    EXPECT_EQ(log, (std::vector<std::string>{"Odkryt", "Hotovo"}));
}

// A silent game opens no output: the opening waits for an audible mode,
// however the mode comes (the settings at start, the options dialog later).
TEST(SoundPlayer, OpeningWaitsForAnAudibleMode)
{
    struct Case {
        const char* name;
        int modeAtOpening;
        std::vector<int> laterModes;
        int openings;
    } const cases[] = {
        {"mode 1 opens at once", 1, {}, 1},
        {"mode 2 opens at once", 2, {0, 1}, 1},
        {"mode 3 opens at once", 3, {}, 1},
        {"mode 0 opens nothing", 0, {}, 0},
        {"mode 0 kept by every change", 0, {0, 0}, 0},
        {"mode 0, then sound switched on", 0, {0, 1}, 1},
        {"switched on, off and on again opens once", 0, {1, 0, 1, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteppedClock clock{1000};
        ScriptedRandom random;
        std::vector<std::string> log;
        SoundPlayer player(random, clock);
        player.SetSoundMode(static_cast<TSoundMode>(c.modeAtOpening));
        int openings = 0;
        player.OpenWhenAudible([&] {
            ++openings;
            player.Open(AllSounds(), std::make_unique<RecordingOutput>(log));
        });
        for (const int mode : c.laterModes)
            player.SetSoundMode(static_cast<TSoundMode>(mode));
        EXPECT_EQ(openings, c.openings);
        // An opening not yet run still waits for an audible mode.
        player.SetSoundMode(TSoundMode::Standard);
        EXPECT_EQ(openings, 1);
    }
}

// The mode a cue is played in is the one just set, also when setting it is
// what opened the output.
TEST(SoundPlayer, TheCueAfterSwitchingSoundOnIsHeard)
{
    SteppedClock clock{1000};
    ScriptedRandom random;
    std::vector<std::string> log;
    SoundPlayer player(random, clock);
    player.SetSoundMode(TSoundMode::Silent);
    player.OpenWhenAudible([&] { player.Open(AllSounds(), std::make_unique<RecordingOutput>(log)); });
    player.PlayCue(SoundCue::Cover);
    player.SetSoundMode(TSoundMode::Standard);
    player.PlayCue(SoundCue::Cover);
    EXPECT_EQ(log, (std::vector<std::string>{"Zakryt"}));
}

// The resources are spelt as whoever made the program's resources chose.
TEST(SoundPlayer, NamesMatchWithoutRegardToCase)
{
    std::vector<std::string> log;
    SteppedClock clock{1000};
    ScriptedRandom random;
    SoundPlayer player(random, clock);
    const QByteArray tone = ToneWave(440, 100, 1000);
    player.Open(BankOf({{QStringLiteral("hOTOVO"), tone}, {QStringLiteral("wav0018"), tone}}),
        std::make_unique<RecordingOutput>(log));
    player.PlayCue(SoundCue::Complete);
    clock.now += 100;
    player.SetSoundMode(TSoundMode::RandomVoices);
    random.next = 18;
    player.PlayCue(SoundCue::Reveal);
    EXPECT_EQ(log, (std::vector<std::string>{"hOTOVO", "wav0018"}));
}

TEST(SoundPlayer, MissingSoundPlaysNothingAndStopsOnlyWhenItWouldReplace)
{
    std::vector<std::string> log;
    SteppedClock clock{1000};
    ScriptedRandom random;
    SoundPlayer player(random, clock);
    // A sound that is no WAVE this program reads counts as missing.
    SoundBank onlyCompletion = BankOf({{QStringLiteral("Hotovo"), ToneWave(440, 100, 1000)},
        {QStringLiteral("Zakryt"), QByteArray("RIFF....WAVEjunk")}});
    EXPECT_EQ(onlyCompletion.Find(QStringLiteral("Zakryt")), nullptr);
    player.Open(std::move(onlyCompletion), std::make_unique<RecordingOutput>(log));

    player.PlayCue(SoundCue::Complete);
    player.PlayCue(SoundCue::Reveal); // missing, no-stop: the completion goes on
    player.PlayCue(SoundCue::Cover); // missing, replacing: the completion stops
    // Still missing, now on an idle output: not dropped, so it stops again.
    player.PlayCue(SoundCue::Reveal);
    EXPECT_EQ(log, (std::vector<std::string>{"Hotovo", "stop", "stop"}));
}

// The mixer shows each cue by what it is to the player, asked of the owner at
// every cue (a language switch shows at the next one); without an answer the
// clip keeps only its resource name.
TEST(SoundPlayer, EachCueCarriesTheTitleItsOwnerGivesAtThatMoment)
{
    std::vector<std::string> log, titles;
    SteppedClock clock{1000};
    ScriptedRandom random;
    SoundPlayer player{random, clock};
    player.Open(AllSounds(), std::make_unique<RecordingOutput>(log, &titles));
    // The catalogue of the language in use; another language has no titles.
    struct Titles final : TextCatalogue {
        QString language = QStringLiteral("en");
        QString Text(TextId id) override
        {
            const bool english = language == "en";
            if (!english && language != "cs")
                return QString();
            switch (id) {
            case TextId::SHitSound:
                return english ? QStringLiteral("hit") : QStringLiteral("zásah");
            case TextId::SCoverSound:
                return english ? QStringLiteral("cover") : QStringLiteral("zakrytí");
            case TextId::SCompletedSound:
                return english ? QStringLiteral("completed") : QStringLiteral("dokončeno");
            case TextId::SPraiseSound:
                return english ? QStringLiteral("praise") : QStringLiteral("pochvala");
            default:
                return QStringLiteral("not a title");
            }
        }
    } texts;
    QString& language = texts.language;
    player.SetTitleTexts(&texts);
    const auto play = [&](uint8_t mode, SoundCue cue) {
        player.SetSoundMode(static_cast<TSoundMode>(mode));
        player.PlayCue(cue);
        clock.now += 1000; // each sound has ended before the next
    };
    play(1, SoundCue::Reveal);
    play(1, SoundCue::Cover);
    play(1, SoundCue::Complete);
    play(2, SoundCue::Reveal);
    language = QStringLiteral("cs");
    play(1, SoundCue::Complete);
    EXPECT_EQ(titles, (std::vector<std::string>{"hit", "cover", "completed", "praise", "dokončeno"}));
    EXPECT_EQ(log.back(), "Hotovo") << "the resource is still the cue's own";

    language = QStringLiteral("xx");
    play(1, SoundCue::Cover);
    EXPECT_EQ(titles.back(), "") << "an empty text leaves the resource name";
    player.SetTitleTexts(nullptr);
    play(1, SoundCue::Complete);
    EXPECT_EQ(titles.back(), "");
}

} // namespace
