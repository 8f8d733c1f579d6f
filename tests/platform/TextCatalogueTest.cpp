// The text catalogue over the language in use, and the online link table.
#include "shell/ReInit.h"
#include "shell/TextyZVRK.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Reads catalogue entries by TextId through a TextyZVRK tied to an InterfaceLanguage, so a change
// of language shows at the next Text call. The tests check Czech entries, the form of the about
// text, the message with a number and the addresses, then a switch to a module file and back. The
// last two tests need no fixture and check the link table and LinkCaption.
class TextCatalogueTest : public ::testing::Test {
protected:
    // Declared before texts_, because members are built in this order and texts_ takes it in its
    // initialiser.
    InterfaceLanguage language_;
    TextyZVRK texts_{language_};
};

TEST_F(TextCatalogueTest, BuiltInCzechEntries)
{
    const struct {
        TextId id;
        const char* text;
    } cases[] = {
        {TextId::SSuccessLabel, "Úspěšnost"},
        {TextId::SWonMessage, "Dostal jsi mě během %d sekund."},
        {TextId::SAbortQuestion, "Chcete přerušit rozehranou hru?"},
        {TextId::SPauseSuffix, "pausa"},
        {TextId::SHelpFile, "ZVRKCSY.hlp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(texts_.Text(c.id), QString::fromUtf8(c.text));
    }
}

TEST_F(TextCatalogueTest, AboutTextHasThreeLines)
{
    // Lines are parted by a CR alone, so two of them give the three lines; an LF would not split
    // here.
    const QStringList lines = texts_.Text(TextId::SAbout).split(QChar(13));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Mirvala "));
    EXPECT_TRUE(lines[2].contains("freeware"));
    // Every ampersand is doubled: a single one would be taken as an accelerator.
    EXPECT_EQ(texts_.Text(TextId::SAbout).count('&') % 2, 0);
    // The even count alone would accept four in a row, so longer runs are ruled out separately.
    EXPECT_FALSE(texts_.Text(TextId::SAbout).contains("&&&"));
}

TEST_F(TextCatalogueTest, WonMessageHoldsExactlyOneNumber)
{
    const QString format = texts_.Text(TextId::SWonMessage);
    // Counts each percent sign, so a second one, which printf-style formatting would read as
    // another placeholder, fails too.
    EXPECT_EQ(format.count('%'), 1);
    EXPECT_EQ(QString(format).replace("%d", "42"), QString::fromUtf8("Dostal jsi mě během 42 sekund."));
}

TEST_F(TextCatalogueTest, AuthorAddressesAreOpenable)
{
    const QUrl page(texts_.Text(TextId::SAuthorPage));
    EXPECT_TRUE(page.isValid());
    EXPECT_EQ(page.scheme(), "https");
    EXPECT_TRUE(texts_.Text(TextId::SAuthorMail).startsWith("mailto:"));
    EXPECT_TRUE(texts_.Text(TextId::SAuthorMail).contains('@'));
}

TEST_F(TextCatalogueTest, FollowsTheLanguageAtEveryCall)
{
    QTemporaryDir dir;
    // The module of English for a program "<dir>/pokus".
    const QString program = dir.filePath("pokus");
    QFile file(program + ".ENU");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Strings]\n65343=paused\n65340=Success\n");
    // Closed by hand because the QFile lives to the end of the test, while Use reads the module
    // below and needs the buffered text on disk.
    file.close();

    EXPECT_EQ(texts_.Text(TextId::SPauseSuffix), "pausa");
    // Number 1 leads to the program path with .ENU appended; 0 further down goes back to the
    // built-in Czech.
    ASSERT_TRUE(language_.Use(1, program));
    EXPECT_EQ(texts_.Text(TextId::SPauseSuffix), "paused");
    EXPECT_EQ(texts_.Text(TextId::SHelpFile), "ZVRKCSY.hlp") << "a lacking entry keeps the text in use";
    ASSERT_TRUE(language_.Use(0, program));
    EXPECT_EQ(texts_.Text(TextId::SPauseSuffix), "pausa");
}

TEST(OnlineLinks, FiveCompleteWebAddresses)
{
    for (const QString& link : OnlineLinks) {
        SCOPED_TRACE(link.toStdString());
        // Strict parsing rejects faults that the default tolerant mode would quietly repair, such
        // as a stray space.
        const QUrl url(link, QUrl::StrictMode);
        EXPECT_TRUE(url.isValid());
        EXPECT_EQ(url.scheme(), "https");
        EXPECT_FALSE(url.host().isEmpty());
    }
}

TEST(LinkCaption, DropsSchemeAndFinalSlash)
{
    const struct {
        const char* address;
        const char* caption;
    } cases[] = {
        {"https://www.seznam.cz/", "www.seznam.cz"},
        {"http://example.org/a/b/", "example.org/a/b"},
        {"https://unsplash.com", "unsplash.com"},
        {"HTTPS://Example.org/", "Example.org"},
        {"mailto:autori@mirvala.cz", "autori@mirvala.cz"},
        {"ftp://host/", "ftp://host"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(LinkCaption(c.address), c.caption);
    }
}

} // namespace
