// The program folder the build produces carries the licence and the credits beside the binary,
// as the repository holds them, and each language's help page tells where the credits are.
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

TEST(ProgramFolderNoticesTest, LicenceAndCreditsLieBesideTheProgram)
{
    for (const char* notice : {"LICENSE", "CREDITS.md"}) {
        SCOPED_TRACE(notice);
        const QByteArray source = ReadAll(QStringLiteral(MIRVALA_TEST_SOURCE_DIR "/") + QLatin1String(notice));
        ASSERT_FALSE(source.isEmpty());
        EXPECT_EQ(ReadAll(QStringLiteral(MIRVALA_TEST_APP_DIR "/") + QLatin1String(notice)), source);
    }
}

TEST(ProgramFolderNoticesTest, EachHelpPageNamesTheCreditsFile)
{
    for (const char* help : {"ZVRKCSY.hlp", "ZVRKENU.hlp", "ZVRKDEU.hlp"}) {
        SCOPED_TRACE(help);
        const QByteArray page = ReadAll(QStringLiteral(MIRVALA_TEST_APP_DIR "/Help/") + QLatin1String(help));
        ASSERT_FALSE(page.isEmpty());
        EXPECT_TRUE(page.contains("<code>CREDITS.md</code>"));
    }
}
