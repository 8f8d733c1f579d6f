// The real sound output, opened through its run-time module, heard on the
// null sink of a private sound server, PulseAudio and PipeWire alike; and what
// happens when the server goes away.
#include "PollUntil.h"
#include "PulseServer.h"
#include "WaveFixtures.h"
#include "media/SoundOutputModule.h"
#include "media/SoundPlayer.h"
#include "shell/SystemTickSource.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>

namespace {

const QString kProgramFolder = QStringLiteral(MIRVALA_TEST_APP_DIR);

// Counts the lines this process logs while it lives.
class LogLines {
public:
    LogLines()
    {
        previous_ = qInstallMessageHandler(&LogLines::Count);
        count_ = 0;
    }
    ~LogLines() { qInstallMessageHandler(previous_); }
    int Count() const { return count_; }

private:
    static void Count(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        ++count_;
        fprintf(stderr, "logged [%s]: %s\n", context.category ? context.category : "", qPrintable(text));
    }
    static inline std::atomic<int> count_ = 0; // lines come from the sound thread too
    QtMessageHandler previous_;
};

bool IsTone(const SoundWindow& w, int hz)
{
    return w.peak > 4000 && std::abs(w.frequency - hz) <= hz / 5 + 100;
}

int CountTone(const std::vector<SoundWindow>& windows, int hz, size_t from = 0)
{
    int count = 0;
    for (size_t i = from; i < windows.size(); ++i)
        count += IsTone(windows[i], hz) ? 1 : 0;
    return count;
}

// Index of the first window of that tone, or the number of windows.
size_t FirstTone(const std::vector<SoundWindow>& windows, int hz)
{
    return std::find_if(windows.begin(), windows.end(), [hz](const SoundWindow& w) { return IsTone(w, hz); })
        - windows.begin();
}

// Each scenario runs on each kind of server.
class SoundServerTest : public testing::TestWithParam<SoundServerKind> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Started()) << qPrintable(server.Problem());
        ASSERT_TRUE(server.StartRecording());
    }

    // The real output through its module, playing `sounds` on `player`;
    // false, with the reason as a failure, when the module gives none.
    bool OpenOutput(SoundBank sounds)
    {
        QString why;
        std::unique_ptr<SoundDevice> output = OpenSoundModule(kProgramFolder, &why);
        if (!output) {
            ADD_FAILURE() << "no sound output: " << qPrintable(why);
            return false;
        }
        player.Open(std::move(sounds), std::move(output));
        return true;
    }

    PulseServer server{GetParam()};
    SystemTickSource ticks;
    SeededRandomSource random{7};
    // Declared after the server, so it closes its output first.
    SoundPlayer player{random, ticks};
};

TEST_P(SoundServerTest, CuesAreHeardAndAReplacingCueCutsThePlayingOne)
{
    SoundBank sounds = BankOf({{QStringLiteral("Hotovo"), ToneWave(440, 4000, 20000)},
        {QStringLiteral("Zakryt"), ToneWave(2500, 300, 20000)}});
    ASSERT_TRUE(OpenOutput(std::move(sounds)));

    player.PlayCue(SoundCue::Complete);
    ASSERT_TRUE(server.WaitFor([](const auto& rec) { return CountTone(WindowsOf(rec), 440) >= 10; }))
        << "the completion cue was not heard";
    player.PlayCue(SoundCue::Cover);
    // The cover's 300 ms and a second after it.
    ASSERT_TRUE(server.WaitFor([](const auto& rec) {
        const auto windows = WindowsOf(rec);
        const size_t cover = FirstTone(windows, 2500);
        return cover < windows.size() && windows.size() - cover >= 130;
    })) << "the cover cue was not heard";
    const auto windows = WindowsOf(server.Recorded());
    const size_t cover = FirstTone(windows, 2500);
    EXPECT_GE(CountTone(windows, 2500), 20);
    // A few windows of overlap at the switch; none of the completion's
    // remaining three seconds after that.
    EXPECT_EQ(CountTone(windows, 440, cover + 5), 0);
}

// Every cue of a game is heard, each on a stream of its own, however many
// come in a row.
TEST_P(SoundServerTest, EveryOneOfManyCuesIsHeard)
{
    SoundBank sounds = BankOf({{QStringLiteral("Zakryt"), ToneWave(1000, 100, 20000)},
        {QStringLiteral("Hotovo"), ToneWave(2500, 100, 20000)}});
    ASSERT_TRUE(OpenOutput(std::move(sounds)));
    for (int cue = 0; cue < 12; ++cue) {
        SCOPED_TRACE(testing::Message() << "cue " << cue);
        const int hz = cue % 2 ? 2500 : 1000;
        const size_t from = WindowsOf(server.Recorded()).size();
        player.PlayCue(cue % 2 ? SoundCue::Complete : SoundCue::Cover);
        ASSERT_TRUE(server.WaitFor([&](const auto& rec) { return CountTone(WindowsOf(rec), hz, from) >= 5; }));
    }
}

TEST_P(SoundServerTest, SoundAtAnotherRateAndLayoutIsHeard)
{
    // 22050 Hz, stereo, 8 bit: a 1000 Hz square-ish tone of half a second.
    QByteArray frames;
    for (int i = 0; i < 11025; ++i) {
        const char level = (i / 11) % 2 ? char(0x20) : char(0xE0);
        frames.append(level).append(level);
    }
    SoundBank sounds = BankOf({{QStringLiteral("Odkryt"), MakeWaveImage(WaveLayout{22050, 2, 8, 1}, frames)}});
    ASSERT_TRUE(OpenOutput(std::move(sounds)));
    player.PlayCue(SoundCue::Reveal);
    EXPECT_TRUE(server.WaitFor([](const auto& rec) { return CountTone(WindowsOf(rec), 1000) >= 20; }));
}

// The properties of the game's sink input as `pactl list sink-inputs` shows
// them, or empty while it has none: "key = \"value\"" lines of the first
// sink input whose application is the game.
QMap<QString, QString> GameSinkInput(const PulseServer& server)
{
    const QString listing = server.Pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
    for (const QString& input : listing.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts)) {
        QMap<QString, QString> properties;
        static const QRegularExpression line(
            QStringLiteral("^\\s*([a-z._]+) = \"(.*)\"$"), QRegularExpression::MultilineOption);
        for (auto match = line.globalMatch(input); match.hasNext();) {
            const auto found = match.next();
            properties.insert(found.captured(1), found.captured(2));
        }
        if (properties.value(QStringLiteral("application.name")) == QStringLiteral("Mirvala"))
            return properties;
    }
    return {};
}

// The properties of the game's playback stream node as PipeWire itself lists
// it (pw-dump), or empty while it has none.
QMap<QString, QString> GameStreamNode(const PulseServer& server)
{
    const QJsonArray objects = QJsonDocument::fromJson(server.PwDump().toUtf8()).array();
    for (const QJsonValueConstRef object : objects) {
        const QJsonObject properties = object[QStringLiteral("info")][QStringLiteral("props")].toObject();
        if (object[QStringLiteral("type")].toString() != QStringLiteral("PipeWire:Interface:Node")
            || properties[QStringLiteral("media.class")].toString() != QStringLiteral("Stream/Output/Audio")
            || properties[QStringLiteral("application.name")].toString() != QStringLiteral("Mirvala"))
            continue;
        QMap<QString, QString> values;
        for (auto value = properties.begin(); value != properties.end(); ++value)
            values.insert(value.key(), value.value().toVariant().toString());
        return values;
    }
    return {};
}

// What the desktop's mixer shows of a cue: the program's name and icon (the
// desktop entry's id), the role of game sounds and the cue's own name; and
// once the cue has played, nothing of it is left.
TEST_P(SoundServerTest, TheStreamCarriesTheProgramsNameIconRoleAndCue)
{
    SoundBank sounds = BankOf({{QStringLiteral("Hotovo"), ToneWave(440, 1500, 20000)}});
    ASSERT_TRUE(OpenOutput(std::move(sounds)));
    player.PlayCue(SoundCue::Complete);
    QMap<QString, QString> properties;
    ASSERT_TRUE(PollUntil([&] { return !(properties = GameSinkInput(server)).isEmpty(); }))
        << "no sink input of the game while its cue plays";
    EXPECT_EQ(properties.value(QStringLiteral("application.name")), QStringLiteral("Mirvala"));
    EXPECT_EQ(properties.value(QStringLiteral("application.id")), QStringLiteral(MIRVALA_APP_ID));
    EXPECT_EQ(properties.value(QStringLiteral("application.icon_name")), QStringLiteral(MIRVALA_APP_ID));
    EXPECT_EQ(properties.value(QStringLiteral("media.role")), QStringLiteral("game"));
    EXPECT_EQ(properties.value(QStringLiteral("media.name")), QStringLiteral("Hotovo"));
    if (GetParam() == SoundServerKind::PipeWire) {
        // PipeWire's own graph, as its tools and the desktops' settings show
        // it: its own spelling of the icon's key, and the role taken as one
        // of PipeWire's own (it writes those capitalised).
        QMap<QString, QString> node;
        ASSERT_TRUE(PollUntil([&] { return !(node = GameStreamNode(server)).isEmpty(); }))
            << "no stream node of the game in PipeWire while its cue plays";
        EXPECT_EQ(node.value(QStringLiteral("application.id")), QStringLiteral(MIRVALA_APP_ID));
        EXPECT_EQ(node.value(QStringLiteral("application.icon-name")), QStringLiteral(MIRVALA_APP_ID));
        EXPECT_EQ(node.value(QStringLiteral("media.role")), QStringLiteral("Game"));
        EXPECT_EQ(node.value(QStringLiteral("media.name")), QStringLiteral("Hotovo"));
    }
    EXPECT_TRUE(server.WaitFor([](const auto& rec) { return CountTone(WindowsOf(rec), 440) >= 10; }));
    EXPECT_TRUE(PollUntil([&] { return GameSinkInput(server).isEmpty(); })) << "the game's sink input outlived its cue";
}

// With a title the mixer shows it, in the player's language, beside the
// program's name; the role and the program's name and icon stay.
TEST_P(SoundServerTest, TheStreamShowsTheCuesTitle)
{
    SoundBank sounds = BankOf({{QStringLiteral("Hotovo"), ToneWave(440, 1500, 20000)}});
    ASSERT_TRUE(OpenOutput(std::move(sounds)));
    struct Titles final : TextCatalogue {
        QString Text(TextId id) override
        {
            return id == TextId::SCompletedSound ? QString::fromUtf8("dokončeno") : QString();
        }
    } titles;
    player.SetTitleTexts(&titles);
    player.PlayCue(SoundCue::Complete);
    QMap<QString, QString> properties;
    ASSERT_TRUE(PollUntil([&] { return !(properties = GameSinkInput(server)).isEmpty(); }))
        << "no sink input of the game while its cue plays";
    EXPECT_EQ(properties.value(QStringLiteral("media.name")), QString::fromUtf8("dokončeno"));
    EXPECT_EQ(properties.value(QStringLiteral("application.name")), QStringLiteral("Mirvala"));
    EXPECT_EQ(properties.value(QStringLiteral("media.role")), QStringLiteral("game"));
    if (GetParam() == SoundServerKind::PipeWire) {
        // The title as PipeWire's own graph holds it, diacritics and all.
        QMap<QString, QString> node;
        ASSERT_TRUE(PollUntil([&] { return !(node = GameStreamNode(server)).isEmpty(); }))
            << "no stream node of the game in PipeWire while its cue plays";
        EXPECT_EQ(node.value(QStringLiteral("media.name")), QString::fromUtf8("dokončeno"));
    }
    EXPECT_TRUE(PollUntil([&] { return GameSinkInput(server).isEmpty(); })) << "the game's sink input outlived its cue";
}

// A desktop's sound server restarting mid-game (a crash, an update): the cue
// while it is gone is silent and logged once; nothing tries to reach the
// server until a cue asks for it; the first cue once it is back is heard.
TEST_P(SoundServerTest, TheFirstCueAfterTheServerIsBackIsHeard)
{
    LogLines log;
    SoundBank sounds = BankOf({{QStringLiteral("Zakryt"), ToneWave(2500, 300, 20000)}});
    ASSERT_TRUE(OpenOutput(std::move(sounds)));
    player.PlayCue(SoundCue::Cover);
    ASSERT_TRUE(server.WaitFor([](const auto& rec) { return CountTone(WindowsOf(rec), 2500) >= 5; }));
    EXPECT_EQ(log.Count(), 0);

    server.Stop();
    // The lost connection is noticed by itself, and said in one line.
    ASSERT_TRUE(PollUntil([&] { return log.Count() >= 1; })) << "nothing logged when the server went away";
    for (int i = 0; i < 10; ++i) {
        player.PlayCue(SoundCue::Cover);
        QThread::msleep(30);
    }
    ASSERT_TRUE(server.Restart()) << qPrintable(server.Problem());
    ASSERT_TRUE(server.StartRecording());
    // No cue, no client: the output does not keep knocking on its own.
    QThread::msleep(500);
    EXPECT_FALSE(server.Pactl({QStringLiteral("list"), QStringLiteral("clients")}).contains(QStringLiteral("Mirvala")));
    EXPECT_EQ(log.Count(), 1);

    player.PlayCue(SoundCue::Cover);
    EXPECT_TRUE(server.WaitFor([](const auto& rec) { return CountTone(WindowsOf(rec), 2500) >= 5; }))
        << "the first cue after the server came back was not heard";
    EXPECT_EQ(log.Count(), 1);
}

// Plays the cover cue 20 times after the server has gone, then closes the
// output, which waits until the sound thread has met the missing server with
// each of them.
void PlayOnAfterTheServerLeft(PulseServer& server, SoundPlayer& player)
{
    LogLines log;
    server.Stop();
    for (int i = 0; i < 20; ++i) {
        player.PlayCue(SoundCue::Cover);
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    player.Open(SoundBank(), nullptr);
    EXPECT_LE(log.Count(), 1);
}

SoundBank CoverTone()
{
    SoundBank sounds = BankOf({{QStringLiteral("Zakryt"), ToneWave(2500, 200, 20000)}});
    return sounds;
}

TEST_P(SoundServerTest, ServerGoingAwayWhileASoundPlays)
{
    ASSERT_TRUE(OpenOutput(CoverTone()));
    player.PlayCue(SoundCue::Cover);
    ASSERT_TRUE(server.WaitFor([](const auto& rec) { return CountTone(WindowsOf(rec), 2500) >= 5; }));
    PlayOnAfterTheServerLeft(server, player);
}

TEST_P(SoundServerTest, ServerGoingAwayBeforeTheFirstSound)
{
    ASSERT_TRUE(OpenOutput(CoverTone()));
    PlayOnAfterTheServerLeft(server, player);
}

INSTANTIATE_TEST_SUITE_P(Servers, SoundServerTest,
    testing::Values(SoundServerKind::PulseAudio, SoundServerKind::PipeWire),
    [](const testing::TestParamInfo<SoundServerKind>& kind) { return std::string(NameOf(kind.param)); });

} // namespace
