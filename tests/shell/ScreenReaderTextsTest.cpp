// What a screen reader is told of the board: the count of uncovered cells and
// the state, in the language in use, and placeholders filled once each.
#include "GameSessionFixture.h"

#include "game/GameEngine.h"
#include "shell/ScreenReaderTexts.h"

namespace {

class ScreenReaderTextsTest : public GameSessionFixture {};

// A catalogue that gives one count text of the test's choosing.
class CountTextCatalogue final : public TextCatalogue {
public:
    explicit CountTextCatalogue(QString count)
        : count_(std::move(count))
    {
    }
    QString Text(TextId id) override
    {
        return id == TextId::SBoardUncovered ? count_ : QStringLiteral("<%1>").arg(static_cast<int>(id));
    }

private:
    QString count_;
};

TEST_F(ScreenReaderTextsTest, TheDescriptionCountsTheCellsAndSaysTheState)
{
    WriteIni("[Options]\nExternalOnly=1\nLanguage=0\nN=5\n");
    AddEnglishModule();
    GameSession session(Here(), window_, clock_);
    session.Start();
    ASSERT_EQ(session.Engine().State(), TGameState::Hra);
    EXPECT_EQ(BoardDescription(session.Engine(), session.Texts()), QString::fromUtf8("0 z 25 políček odkryto"));

    ASSERT_TRUE(session.SwitchLanguage(1));
    EXPECT_EQ(BoardDescription(session.Engine(), session.Texts()), QStringLiteral("0 of 25 uncovered"));
    session.Engine().TogglePause();
    EXPECT_EQ(BoardDescription(session.Engine(), session.Texts()), QStringLiteral("0 of 25 uncovered, paused"));
    session.Engine().TogglePause();
    session.Engine().RevealAll();
    ASSERT_EQ(session.Engine().State(), TGameState::Hotovo);
    EXPECT_EQ(BoardDescription(session.Engine(), session.Texts()), QStringLiteral("25 of 25 uncovered, finished"));
}

TEST(BoardDescriptionFormat, EachPlaceholderIsFilledOnceAndOtherPercentSignsStay)
{
    // A fresh engine's board is not laid yet: 0 of 0.
    struct Case {
        const char* format;
        const char* text;
    };
    for (const Case& c : {Case{"%1 of %2", "0 of 0"}, Case{"%2: %1", "0: 0"}, Case{"%1 %1 %2 %2", "0 %1 0 %2"},
             Case{"100 % %3 %", "100 % %3 %"}, Case{"%", "%"}, Case{"", ""}}) {
        SCOPED_TRACE(c.format);
        CountTextCatalogue texts(QString::fromUtf8(c.format));
        RecordingWindow window;
        SteppedClock clock(0);
        GameSession session(ProgramLocations::BesideProgram(QStringLiteral("/nonexistent/")), window, clock);
        EXPECT_EQ(BoardDescription(session.Engine(), texts), QString::fromUtf8(c.text));
    }
}

} // namespace
