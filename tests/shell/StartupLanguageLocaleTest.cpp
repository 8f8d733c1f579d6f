// Without a stored language, the desktop's locale picks the start language:
// Czech and Slovak desktops get the built-in Czech, every other one English.
// Qt reads the system locale once per process, so each locale runs in a child
// process of this test program, started with that locale's environment.
#include "LanguageSourceFiles.h"
#include "ShellFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>

namespace {

constexpr char kProbeVariable[] = "MIRVALA_START_LANGUAGE_PROBE";

class StartupLanguageLocaleTest : public ShellFixture {};

// The child's side: starts the program without a stored language (nor with
// one out of range) and prints the language it chose. It exists only in a
// child started with the probe variable set, so no ordinary run lists it.
class LocaleProbe final : public ShellFixture {
public:
    void TestBody() override
    {
        AddPicture("board.jpg", 200, 150);
        const QByteArray english = ReadSourceFile(QStringLiteral("lang/mirvala.ENU"));
        ASSERT_FALSE(english.isEmpty());
        AddFile(QLatin1String(ProgramFileName) + QStringLiteral(".ENU"), english);
        for (const char* stored : {"", "Language=-1\n", "Language=12\n"}) {
            WriteSettingsFile(QStringLiteral("[Options]\nExternalOnly=1\n") + QLatin1String(stored));
            TZVRKFm& form = CreateWindow();
            std::printf("start language %d %s\n", CheckedLanguage(form), form.NovaHraMn->text().toUtf8().constData());
            DestroyWindow();
            const QByteArray settings = ReadFile("ZVRK.ini");
            const qsizetype at = settings.indexOf("Language=");
            std::printf("stored %s\n", at < 0 ? "none" : settings.mid(at).split('\n').first().constData());
        }
        std::fflush(stdout);
    }
};

[[maybe_unused]] const bool probeRegistered = [] {
    if (qEnvironmentVariableIsEmpty(kProbeVariable))
        return false;
    ::testing::RegisterTest("StartupLanguageLocaleProbe", "InThisProcessesLocale", nullptr, nullptr, __FILE__, __LINE__,
        []() -> ::testing::Test* { return new LocaleProbe; });
    return true;
}();

struct LocaleCase {
    const char* locale;
    int language;
    const char* newGameCaption;
};

TEST_F(StartupLanguageLocaleTest, LocaleDecidesWithoutAStoredLanguage)
{
    const LocaleCase cases[] = {
        {"cs_CZ.UTF-8", 0, "&Nová hra"},
        {"sk_SK.UTF-8", 0, "&Nová hra"},
        {"de_DE.UTF-8", 1, "&New game"},
        {"en_US.UTF-8", 1, "&New game"},
        {"C", 1, "&New game"},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.locale);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG", "LANGUAGE"})
            environment.insert(QString::fromLatin1(name), QString::fromLatin1(c.locale));
        environment.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=StartupLanguageLocaleProbe.InThisProcessesLocale")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        ASSERT_EQ(child.exitCode(), 0) << output.toStdString() << child.readAllStandardError().toStdString();

        const QString expectedStart =
            QStringLiteral("start language %1 %2").arg(c.language).arg(QString::fromUtf8(c.newGameCaption));
        const QString expectedStored = QStringLiteral("stored Language=%1").arg(c.language);
        EXPECT_EQ(output.count(expectedStart), 3) << output.toStdString();
        EXPECT_EQ(output.count(expectedStored), 3) << output.toStdString();
    }
}

} // namespace
