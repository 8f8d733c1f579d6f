// Opening addresses (web and mail only) and the help window, which shows
// nothing outside its folder however links point.
#include "FifoRescue.h"
#include "platform/OpenAddress.h"
#include "platform/widgets/HelpEngine.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Stands in for the browser and the mail program.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Addresses in the order they arrived. Tests with several cases empty it before each one, so
    // that its size speaks for that case alone.
    QList<QUrl> urls;
public Q_SLOTS:
    // QDesktopServices calls this by its name, "Open", through the meta-object, so it must stay a
    // slot (or otherwise invokable) and be renamed together with SetUp.
    void Open(const QUrl& url) { urls << url; }
};

// Catches addresses on their way to the desktop. Schemes that must be refused have a handler too,
// so one that slips through is recorded in `opened_` and fails the test instead of starting a
// program.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* scheme : Schemes)
            QDesktopServices::setUrlHandler(scheme, &opened_, "Open");
    }
    void TearDown() override
    {
        // Handlers are set for the whole process, while `opened_` lives only as long as this test.
        for (const char* scheme : Schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    static constexpr const char* Schemes[] = {"http", "https", "mailto", "file", "ftp", "javascript", "smb"};
    OpenedUrls opened_;
};

// An address as a module's author types it: raw spaces and other characters
// that the address must escape reach the desktop escaped.
TEST_F(DesktopTest, AnAddressWithRawSpacesIsHandedOnEscaped)
{
    // The last row also has spaces around the address: they are cut off, not escaped, while the
    // quotes inside become %22.
    const struct {
        const char* address;
        const char* handedOn;
    } cases[] = {
        {"mailto:autori@mirvala.cz?subject=Mirvala hra", "mailto:autori@mirvala.cz?subject=Mirvala%20hra"},
        {"https://example.org/a b?q=x y", "https://example.org/a%20b?q=x%20y"},
        {"  https://example.org/\"quoted\"  ", "https://example.org/%22quoted%22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        opened_.urls.clear();
        EXPECT_TRUE(IsOpenableAddress(c.address));
        EXPECT_TRUE(OpenAddress(c.address));
        ASSERT_EQ(opened_.urls.size(), 1);
        // The fully encoded form is needed because the default form of toString may show %20 as a
        // space again, which would hide a missing escape.
        EXPECT_EQ(opened_.urls[0].toString(QUrl::FullyEncoded), QString::fromLatin1(c.handedOn));
    }
}

TEST_F(DesktopTest, OnlyWebAndMailAddressesAreHandedOn)
{
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://www.seznam.cz/", true},
        {"http://example.org/a?b=c", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"mailto:autori@mirvala.cz", true},
        {"file:///etc/passwd", false},
        {"file:///tmp/a b", false},
        {"mailto: ", false},
        {"ftp://example.org/", false},
        {"javascript:alert(1)", false},
        {"smb://server/share", false},
        {"/usr/bin/xterm", false},
        {"www.seznam.cz", false},
        {"https://", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        opened_.urls.clear();
        EXPECT_EQ(OpenAddress(c.address), c.opened);
        // The list is checked besides the result, so that an address reported as refused but
        // handed on all the same is noticed.
        EXPECT_EQ(opened_.urls.size(), c.opened ? 1 : 0);
    }
}

// Adds a help folder with a first page and a second one it links to. `help_` starts without a help
// file, and each test names the one it needs. It is declared after `dir_` and so is destroyed
// first, while the folder still exists.
class HelpEngineTest : public DesktopTest {
protected:
    void SetUp() override
    {
        // The base class sets the URL handlers, which links clicked in the help rely on.
        DesktopTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        Write("ZVRKCSY.hlp",
            "<html><head><title>Nápověda</title></head><body><p>Jak se hraje</p>"
            "<a href=\"page2.html\">dál</a></body></html>");
        Write("page2.html", "<html><body><p>Druhá stránka</p></body></html>");
    }

    void Write(const QString& name, const QByteArray& text)
    {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir_;
    HelpEngine help_;
};

TEST_F(HelpEngineTest, NoHelpFileDoesNothing)
{
    EXPECT_FALSE(help_.ShowContents());
    // No window may be made at all, not even a hidden or empty one.
    EXPECT_EQ(help_.Window(), nullptr);
}

TEST_F(HelpEngineTest, MissingHelpFileShowsNothing)
{
    help_.SetHelpFile(dir_.filePath("ZVRKENU.hlp"));
    EXPECT_FALSE(help_.ShowContents());
    EXPECT_EQ(help_.Window(), nullptr);
}

TEST_F(HelpEngineTest, NamedPipeShowsNothing)
{
    const QString path = dir_.filePath("ZVRKDEU.hlp");
    // Opening a pipe for reading normally waits until somebody opens it for writing, which would
    // freeze the program. The kind of file therefore has to be known before it is opened.
    FifoRescue pipe(path);
    help_.SetHelpFile(path);
    EXPECT_FALSE(help_.ShowContents());
    EXPECT_EQ(help_.Window(), nullptr);
    EXPECT_FALSE(pipe.ReaderWasStuck()) << "the pipe was opened for reading";
}

TEST_F(HelpEngineTest, ShowsTheFileAsHtml)
{
    help_.SetHelpFile(dir_.filePath("ZVRKCSY.hlp"));
    ASSERT_TRUE(help_.ShowContents());
    QTextBrowser* window = help_.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->toPlainText().contains(QString::fromUtf8("Jak se hraje")));
    // A visible tag would mean that the page was taken for plain text, which its .hlp name could
    // well lead to.
    EXPECT_FALSE(window->toPlainText().contains("<p>"));
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Nápověda"));

    // Asking again reuses the one window.
    ASSERT_TRUE(help_.ShowContents());
    EXPECT_EQ(help_.Window(), window);
}

// The help belongs to the game's window: a window of its own above it, which
// a tiling compositor floats beside the game instead of tiling under it.
TEST_F(HelpEngineTest, TheHelpWindowBelongsToItsOwnersWindow)
{
    QWidget owner;
    owner.resize(200, 150);
    // Shown first so that the owner has a native window. Before that its windowHandle() is null,
    // and the last comparison would have nothing to match.
    owner.show();
    help_.SetOwner(&owner);
    help_.SetHelpFile(dir_.filePath("ZVRKCSY.hlp"));
    ASSERT_TRUE(help_.ShowContents());
    QTextBrowser* window = help_.Window();
    EXPECT_TRUE(window->isWindow());
    // Being the owner's child, the help window is deleted with the owner at the end of this test,
    // before `help_` itself goes.
    EXPECT_EQ(window->parentWidget(), &owner);
    ASSERT_TRUE(window->windowHandle());
    EXPECT_EQ(window->windowHandle()->transientParent(), owner.windowHandle());
}

// Runs the same steps for each key combination that has to close the help.
class HelpCloseKeyTest : public HelpEngineTest, public ::testing::WithParamInterface<QKeyCombination> {};

TEST_P(HelpCloseKeyTest, TheKeyClosesTheHelpWindow)
{
    help_.SetHelpFile(dir_.filePath("ZVRKCSY.hlp"));
    ASSERT_TRUE(help_.ShowContents());
    // Closing may delete the window, and a QPointer then turns null where a plain pointer would
    // dangle. The check after the key accepts both a deleted and a hidden window.
    QPointer<QTextBrowser> window = help_.Window();
    window->activateWindow();
    // Key shortcuts normally work only in the active window, so the key must wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, GetParam().key(), GetParam().keyboardModifiers());
    EXPECT_FALSE(window && window->isVisible());
    // A deletion put off with deleteLater is a posted event, and no event loop runs here to
    // deliver it. Without this call Window() could still return the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(help_.Window(), nullptr);
    // Asked again, the help comes back.
    EXPECT_TRUE(help_.ShowContents());
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpCloseKeyTest,
    ::testing::Values(QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W),
        QKeyCombination(Qt::ControlModifier, Qt::Key_F4)),
    [](const auto& row) {
        // GoogleTest takes only letters, digits and underscores in these names, so "Ctrl+F4"
        // becomes "Ctrl_F4".
        return QKeySequence(row.param).toString().replace(QLatin1Char('+'), QLatin1Char('_')).toStdString();
    });

TEST_F(HelpEngineTest, TheWindowFitsAShortPageAndScrollsOnlyALongOne)
{
    // Never shown; it serves as the help's owner and tells which screen the limits below are taken
    // from.
    QWidget owner;
    help_.SetOwner(&owner);
    help_.SetHelpFile(dir_.filePath("ZVRKCSY.hlp"));
    ASSERT_TRUE(help_.ShowContents());
    QTextBrowser* window = help_.Window();
    // Lets pending layout and resize events finish before anything is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->verticalScrollBar()->maximum(), 0) << "the whole page shows";
    // Three quarters of the usable screen is the most the help may take. On a screen of 800 x 600
    // that is 600 x 450, and the short page must then stay below 225 in height.
    const QSize room = owner.screen()->availableGeometry().size() * 3 / 4;
    EXPECT_LT(window->height(), room.height() / 2) << "no taller than its two lines need";
    // An open window would be used again, so it is closed and its deletion delivered. The long
    // page then gets a new window with a size of its own.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QByteArray longPage = "<html><body>";
    for (int i = 0; i < 200; ++i)
        longPage += "<p>Odstavec " + QByteArray::number(i) + " s delším textem, který se zalomí do řádků.</p>";
    // The file keeps its name and only its content changes, so the help must read it again when it
    // is next shown.
    Write("ZVRKCSY.hlp", longPage + "</body></html>");
    ASSERT_TRUE(help_.ShowContents());
    window = help_.Window();
    QCoreApplication::processEvents();
    EXPECT_LE(window->height(), room.height());
    EXPECT_LE(window->width(), room.width());
    EXPECT_GT(window->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(window->horizontalScrollBar()->maximum(), 0) << "lines wrap at the window's width";
}

TEST_F(HelpEngineTest, WindowsStyleFolderSeparatorIsAccepted)
{
    // On this platform a backslash is an ordinary character in file names. Unless it is turned
    // into a slash, the path names a file that doesn't exist.
    help_.SetHelpFile(dir_.path() + "\\ZVRKCSY.hlp");
    EXPECT_TRUE(help_.ShowContents());
}

TEST_F(HelpEngineTest, LinksOpenHelpPagesInPlaceAndAddressesOutside)
{
    help_.SetHelpFile(dir_.filePath("ZVRKCSY.hlp"));
    ASSERT_TRUE(help_.ShowContents());
    QTextBrowser* window = help_.Window();

    // Emitting the signal stands in for a click on a link, so addresses can be tried that the page
    // itself doesn't contain.
    Q_EMIT window->anchorClicked(QUrl("https://www.seznam.cz/"));
    EXPECT_EQ(opened_.urls, QList<QUrl>({QUrl("https://www.seznam.cz/")}));
    Q_EMIT window->anchorClicked(QUrl("file:///etc/passwd"));
    Q_EMIT window->anchorClicked(QUrl("../outside.html"));
    // Still only the web address from before: a refused link must not reach the desktop either,
    // where a file address would open in another program.
    EXPECT_EQ(opened_.urls.size(), 1);
    EXPECT_TRUE(window->toPlainText().contains(QString::fromUtf8("Jak se hraje")))
        << "files outside the help stay unshown";

    // Comes last to show that the refused links have not stopped the good ones from working.
    Q_EMIT window->anchorClicked(QUrl("page2.html"));
    EXPECT_TRUE(window->toPlainText().contains(QString::fromUtf8("Druhá stránka")));
}

TEST_F(HelpEngineTest, LinkToANamedPipeInTheHelpFolderIsNotFollowed)
{
    help_.SetHelpFile(dir_.filePath("ZVRKCSY.hlp"));
    ASSERT_TRUE(help_.ShowContents());
    FifoRescue pipe(dir_.filePath("pipe.html"));
    Q_EMIT help_.Window()->anchorClicked(QUrl("pipe.html"));
    EXPECT_FALSE(pipe.ReaderWasStuck()) << "the pipe was opened for reading";
    // The link is dropped without an empty or broken page in its place; the page shown before
    // stays.
    EXPECT_TRUE(help_.Window()->toPlainText().contains(QString::fromUtf8("Jak se hraje")));
}

TEST_F(HelpEngineTest, ClosedWindowIsMadeAgain)
{
    help_.SetHelpFile(dir_.filePath("ZVRKCSY.hlp"));
    ASSERT_TRUE(help_.ShowContents());
    help_.Window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(help_.Window(), nullptr);
    ASSERT_TRUE(help_.ShowContents());
    // Compared with null and not with the old window, since a new one may be given the same
    // address in memory.
    EXPECT_NE(help_.Window(), nullptr);
}

// A program folder with its help folder, and a page beside it that the help
// must never show, reached through symbolic links in every way.
class HelpLinksTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir("Help"));
        Write("Help/ZVRKCSY.hlp", "<html><body><p>Jak se hraje</p></body></html>");
        Write("Help/page2.html", "<html><body><p>Druhá stránka</p></body></html>");
        Write("secret.htm", "<html><body><p>Tajemství</p></body></html>");
        // A relative target counts from the folder the link lies in, so this one leads out of Help
        // to the page beside it. The next link reaches the same page by its full path.
        Link("../secret.htm", "Help/link.htm");
        Link(Path("secret.htm"), "Help/absolute.htm");
        // These two links end inside Help and must work, so refusing every link would be wrong as
        // well.
        Link("page2.html", "Help/alias.htm");
        Link("ZVRKCSY.hlp", "Help/contents.htm");
        // The folder itself under a second name, for paths that go through a linked folder.
        Link("Help", "HelpThroughLink");
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }
    void Write(const QString& name, const QByteArray& text)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void Link(const QString& target, const QString& name)
    {
        // The target is stored as it is given, without Path(), or the relative links would become
        // absolute ones.
        ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(Path(name)).constData()), 0)
            << name.toStdString();
    }

    QTemporaryDir dir_;
    HelpEngine help_;
};

TEST_F(HelpLinksTest, HelpFileIsShownOnlyWhenItResolvesInsideItsFolder)
{
    // In the third row the folder is the link. The folder and the file must both be resolved
    // before they are compared; otherwise a good help file would seem to lie outside its folder.
    const struct {
        const char* helpFile;
        const char* shownText; // nullptr: nothing shown
    } cases[] = {
        {"Help/ZVRKCSY.hlp", "Jak se hraje"},
        {"Help/contents.htm", "Jak se hraje"},
        {"HelpThroughLink/ZVRKCSY.hlp", "Jak se hraje"},
        {"Help/link.htm", nullptr},
        {"Help/absolute.htm", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.helpFile);
        // A new engine for each row, so that a window left from an earlier row can't be taken for
        // this one's.
        HelpEngine help;
        help.SetHelpFile(Path(c.helpFile));
        EXPECT_EQ(help.ShowContents(), c.shownText != nullptr);
        if (c.shownText) {
            ASSERT_NE(help.Window(), nullptr);
            EXPECT_TRUE(help.Window()->toPlainText().contains(QString::fromUtf8(c.shownText)));
        } else {
            EXPECT_EQ(help.Window(), nullptr);
        }
    }
}

TEST_F(HelpLinksTest, LinksAreFollowedOnlyToPagesThatResolveInsideTheFolder)
{
    // The last row leaves the folder, comes back through its linked name and ends at the page
    // outside. Neither the text of the link nor its first step decides, only the place it resolves
    // to.
    const struct {
        const char* link;
        const char* shownText; // nullptr: the first page stays
    } cases[] = {
        {"page2.html", "Druhá stránka"},
        {"alias.htm", "Druhá stránka"},
        {"link.htm", nullptr},
        {"absolute.htm", nullptr},
        {"../HelpThroughLink/link.htm", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        HelpEngine help;
        help.SetHelpFile(Path("Help/ZVRKCSY.hlp"));
        ASSERT_TRUE(help.ShowContents());
        Q_EMIT help.Window()->anchorClicked(QUrl(QString::fromUtf8(c.link)));
        const QString shown = help.Window()->toPlainText();
        EXPECT_FALSE(shown.contains(QString::fromUtf8("Tajemství")));
        // Where no text is given the first page must still be there, so a window that went blank
        // fails too.
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.shownText ? c.shownText : "Jak se hraje")));
    }
}

} // namespace

#include "AddressAndHelpTest.moc"
