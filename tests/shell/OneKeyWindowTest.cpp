// One-key play in the program: the Game menu's switch with the settings
// file, and the play key as the window hears it.
#include "LanguageSourceFiles.h"
#include "ShellFixture.h"

#include "shell/GameSession.h"
#include "shell/widgets/ZVRK.h"

#include <QAction>
#include <QMenu>

namespace {

class OneKeyWindowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        AddPicture("board.jpg", 200, 150);
    }
    void AddModule(const QString& extension)
    {
        AddFile(QLatin1String(ProgramFileName) + QLatin1Char('.') + extension,
            ReadSourceFile(QStringLiteral("lang/mirvala.") + extension));
    }
};

TEST_F(OneKeyWindowTest, TheMenuSwitchIsTheGamesModeAndTheExitKeepsIt)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=2\n");
    TZVRKFm& form = CreateWindow();
    ASSERT_TRUE(form.JednaKlavesaMn->isCheckable());
    EXPECT_EQ(form.HraM->actions().indexOf(form.JednaKlavesaMn), form.HraM->actions().indexOf(form.MoznostiMn) + 1);
    EXPECT_FALSE(form.JednaKlavesaMn->isChecked());
    EXPECT_FALSE(Session().Engine().Setting().OneKey);

    form.JednaKlavesaMn->trigger();
    EXPECT_TRUE(form.JednaKlavesaMn->isChecked());
    EXPECT_TRUE(Session().Engine().Setting().OneKey);
    DestroyWindow();
    EXPECT_TRUE(ReadFile(QStringLiteral("ZVRK.ini")).contains("\nOneKey=1\n"));

    // The next start plays with one key and shows it; off again is kept too.
    TZVRKFm& again = CreateWindow();
    EXPECT_TRUE(again.JednaKlavesaMn->isChecked());
    EXPECT_TRUE(Session().Engine().OneKey());
    again.JednaKlavesaMn->trigger();
    EXPECT_FALSE(Session().Engine().OneKey());
    DestroyWindow();
    EXPECT_TRUE(ReadFile(QStringLiteral("ZVRK.ini")).contains("\nOneKey=0\n"));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(OneKeyWindowTest, AFirstExitWritesNoOneKey)
{
    CreateWindow();
    DestroyWindow();
    const QByteArray file = ReadFile(QStringLiteral("ZVRK.ini"));
    EXPECT_TRUE(file.startsWith("[Options]\nN=5\nSpeed=500\n")) << file.toStdString();
    EXPECT_FALSE(file.contains("OneKey"));
}

// The switch's caption in every language, and a switch of language keeps
// its check mark whatever a module's definition holds.
TEST_F(OneKeyWindowTest, TheSwitchSpeaksEachLanguageAndKeepsItsMark)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nOneKey=1\n");
    AddModule(QStringLiteral("ENU"));
    QByteArray german = ReadSourceFile(QStringLiteral("lang/mirvala.DEU"));
    german.replace("[TZVRKFm]\n", "[TZVRKFm]\nJednaKlavesaMn.checked=false\n");
    AddFile(QLatin1String(ProgramFileName) + QStringLiteral(".DEU"), german);
    TZVRKFm& form = CreateWindow();
    const struct {
        int language;
        const char* caption;
    } cases[] = {{1, "Play with one &key"}, {2, "&Mit einer Taste spielen"}, {0, "Hrát &jednou klávesou"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Session().SwitchLanguage(c.language));
        EXPECT_EQ(form.JednaKlavesaMn->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(form.JednaKlavesaMn->isChecked());
        EXPECT_TRUE(Session().Engine().OneKey());
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

} // namespace
