// The main window's wiring driven as the user drives it: presses on the board
// control, the blink, the focus link, the options dialog, the online items,
// the about box, the help command and the picture folder listed once.
#include "LanguageSourceFiles.h"
#include "ShellFixture.h"

#include "ModalBoxDriver.h"
#include "PauseHolds.h"
#include "StatusPanels.h"
#include "settings/widgets/Drobnosti.h"
#include "settings/widgets/Moznosti.h"
#include "shell/TextyZVRK.h"
#include "shell/widgets/BoardImage.h"
#include "shell/widgets/PanelStatusBar.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

QPoint Middle(const PixelRect& cell)
{
    return QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
}

class MainWindowWiringTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        AddPicture("board.jpg", 200, 150);
        WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nSpeed=800\n");
        CreateWindow();
        // Read while the working folder is still the one the source path is relative to.
        englishModule_ = ReadSourceFile(QStringLiteral("lang/mirvala.ENU"));
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(previousDir_);
        ShellFixture::TearDown();
    }
    TZVRKFm& Form() { return *forms_.Main; }
    PixelRect CellRect(int column, int row) { return Session().BoardPicture().Geometry().CellRect(column, row); }
    // Runs answer once the options dialog is open, then lets the options
    // command run it.
    void RunOptionsDialog(const std::function<void(TMoznostiFm&)>& answer)
    {
        ASSERT_TRUE(OpenAndAnswer<TMoznostiFm>([this] { Form().MoznostiMn->trigger(); }, answer));
    }

    QString previousDir_;
    QByteArray englishModule_;
};

TEST_F(MainWindowWiringTest, ADoublePressOnTheBoardCountsAsTwoPresses)
{
    Session().Engine().TimerTimer();
    const Board& board = Session().Engine().GameBoard();
    ASSERT_TRUE(board.CellLit);
    ASSERT_EQ(board.Clicks, 0);
    // A covered cell that is not lit: each press of the pair is a miss.
    const int column = (board.LitCol + 1) % board.GridSize;
    // Through the window system's path, where the second press of a quick
    // pair reaches the board as a double click.
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    const QPoint at = Form().Image->mapTo(&Form(), Middle(CellRect(column, board.LitRow)));
    QTest::mouseDClick(Form().windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(board.Clicks, 2);
    EXPECT_EQ(board.Hits, 0);
    EXPECT_EQ(PanelShown(*Form().StatusBar, 2), QString::fromUtf8("Úspěšnost: 0 %"));
}

// Notes each paint of the board control and of the score panels: which
// widget, the area, what panel 2 shows and the board's pixel at `watched`.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& board, const PanelStatusBar& bar, const BoardPainter& painter, QPoint watched)
        : board_(board)
        , bar_(bar)
        , painter_(painter)
        , watched_(watched)
    {
        board.installEventFilter(this);
        for (QLabel* panel : bar.findChildren<QLabel*>())
            panel->installEventFilter(this);
    }
    struct Paint {
        bool board;
        QRegion area;
        QString score;
        QRgb pixel;
    };
    std::vector<Paint> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints.push_back(Paint{watched == &board_, static_cast<QPaintEvent*>(event)->region(), PanelShown(bar_, 2),
                painter_.Board().pixel(watched_)});
        return false;
    }

private:
    QWidget& board_;
    const PanelStatusBar& bar_;
    const BoardPainter& painter_;
    QPoint watched_;
};

// A hit's cell is painted as the rule paints it, inside the press and before
// the score texts are set; the panels show the new score in the frame after.
TEST_F(MainWindowWiringTest, AHitPaintsItsCellFirstAndItsScoreInTheNextFrame)
{
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    Session().Engine().TimerTimer();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const Board& board = Session().Engine().GameBoard();
    ASSERT_TRUE(board.CellLit);
    ASSERT_EQ(PanelShown(*Form().StatusBar, 2), QString::fromUtf8("Úspěšnost: 0 %"));

    const PixelRect cell = CellRect(board.LitCol, board.LitRow);
    PaintWatch watch(*Form().Image, *Form().StatusBar, Session().BoardPicture(), Middle(cell));
    QTest::mousePress(Form().Image, Qt::LeftButton, Qt::NoModifier, Middle(cell));
    ASSERT_EQ(board.Hits, 1);
    ASSERT_EQ(watch.paints.size(), 1u) << "the cell alone is painted inside the press";
    EXPECT_TRUE(watch.paints[0].board);
    EXPECT_TRUE(QRegion(cell.ToQRect().adjusted(0, 0, 1, 1)).contains(watch.paints[0].area.boundingRect()));
    EXPECT_TRUE(watch.paints[0].area.contains(Middle(cell)));
    EXPECT_EQ(watch.paints[0].score, QString::fromUtf8("Úspěšnost: 0 %")) << "the score was set before the cell";
    EXPECT_EQ(PanelShown(*Form().StatusBar, 2), QString::fromUtf8("Úspěšnost: 100 %"));
    EXPECT_EQ(PanelShown(*Form().StatusBar, 1), QStringLiteral("1/25"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::any_of(watch.paints.begin(), watch.paints.end(), [](const PaintWatch::Paint& paint) {
            return !paint.board && paint.score == QString::fromUtf8("Úspěšnost: 100 %");
        });
    })) << "the panels never showed the new score";
}

// During a penalty's blink the inverted piece and the penalty's score are
// painted, before the wait.
TEST_F(MainWindowWiringTest, APenaltyPaintsItsInvertedPieceAndScoreDuringTheBlink)
{
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    Session().Engine().TimerTimer();
    const Board& board = Session().Engine().GameBoard();
    const QPoint middle = Middle(CellRect(board.LitCol, board.LitRow));
    QTest::mouseClick(Form().Image, Qt::LeftButton, Qt::NoModifier, middle);
    Session().Engine().TimerTimer();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QRgb uncovered = Session().BoardPicture().Board().pixel(middle);
    const QRgb inverted = qRgb(255 - qRed(uncovered), 255 - qGreen(uncovered), 255 - qBlue(uncovered));

    PaintWatch watch(*Form().Image, *Form().StatusBar, Session().BoardPicture(), middle);
    QTest::mouseClick(Form().Image, Qt::LeftButton, Qt::NoModifier, middle);
    // The board's image holds the inverted piece only while the blink lasts.
    const auto duringBlink = [&](bool ofBoard) {
        return std::any_of(watch.paints.begin(), watch.paints.end(),
            [&](const PaintWatch::Paint& paint) { return paint.board == ofBoard && paint.pixel == inverted; });
    };
    EXPECT_TRUE(duringBlink(true)) << "the inverted piece was not painted during the blink";
    EXPECT_TRUE(duringBlink(false)) << "the score panels were not painted during the blink";
    for (const PaintWatch::Paint& paint : watch.paints) {
        if (paint.pixel == inverted) {
            EXPECT_EQ(paint.score, QString::fromUtf8("Úspěšnost: 50 %"));
        }
    }
    EXPECT_EQ(PanelShown(*Form().StatusBar, 1), QStringLiteral("0/25"));
    EXPECT_EQ(PanelShown(*Form().StatusBar, 2), QString::fromUtf8("Úspěšnost: 50 %"));
}

// The inverted piece must be on the board while the blink lasts, not only
// the covered look after it.
TEST_F(MainWindowWiringTest, APenaltyShowsTheInvertedPieceDuringTheBlink)
{
    Session().Engine().TimerTimer();
    const Board& board = Session().Engine().GameBoard();
    const int column = board.LitCol, row = board.LitRow;
    const QPoint middle = Middle(CellRect(column, row));
    QTest::mouseClick(Form().Image, Qt::LeftButton, Qt::NoModifier, middle);
    ASSERT_TRUE(board.IsUncovered(column, row));
    const QRgb shown = Session().BoardPicture().Board().pixel(middle);
    ASSERT_EQ(shown, PictureFile("board.jpg").pixel(middle));
    Session().Engine().TimerTimer();

    // The blink lets waiting events run once: a zero timer samples the board there.
    bool sampled = false;
    QRgb duringBlink = 0;
    QTimer::singleShot(0, Form().Image, [&] {
        sampled = true;
        duringBlink = Session().BoardPicture().Board().pixel(middle);
    });
    QTest::mouseClick(Form().Image, Qt::LeftButton, Qt::NoModifier, middle);
    ASSERT_TRUE(sampled) << "no event ran during the blink";
    EXPECT_EQ(qRed(duringBlink), 255 - qRed(shown));
    EXPECT_EQ(qGreen(duringBlink), 255 - qGreen(shown));
    EXPECT_EQ(qBlue(duringBlink), 255 - qBlue(shown));
    EXPECT_EQ(Session().BoardPicture().Board().pixel(middle), qRgb(0x80, 0x80, 0x80));
}

// The help window stands for another program: while it is the active window
// the game is held, and coming back to the board releases the hold.
TEST_F(MainWindowWiringTest, ReadingTheHelpHoldsTheGameAndReturningReleasesIt)
{
    AddFile(QStringLiteral("Help/ZVRKCSY.hlp"), "<html><body>Pomoc</body></html>");
    Form().show();
    Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    ASSERT_EQ(Session().Engine().State(), TGameState::Hra);

    Form().NapovedaMn->trigger();
    QTextBrowser* help = Help().Window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->toPlainText().contains("Pomoc"));
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Session().Engine().State() == TGameState::Pausa; }));

    // The one return releases the one hold the help took.
    Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Session().Engine().State() == TGameState::Hra; }));
    EXPECT_EQ(CountPauseHolds(Session().Engine()), 0);
    help->close();
}

TEST_F(MainWindowWiringTest, OptionsOkReLaysRepaintsAndStoresTheNewValues)
{
    RunOptionsDialog([](TMoznostiFm& dialog) {
        dialog.HustotaTB->setValue(7);
        dialog.RychlostTB->setValue(FastestSpeedPosition);
        dialog.BarvaMrizeC->SetBarva(0x0000FF); // red, stored blue-green-red
        dialog.BarvaPozadiC->SetBarva(0xFF0000); // blue
        dialog.OKBtn->click();
    });
    const Board& board = Session().Engine().GameBoard();
    EXPECT_EQ(board.GridSize, 7);
    EXPECT_EQ(board.LaidSize(), 7);
    EXPECT_EQ(Form().Timer->Interval(), 200);
    EXPECT_EQ(PanelShown(*Form().StatusBar, 1), "0/49");

    const QImage& image = Session().BoardPicture().Board();
    const BoardGeometry geometry = Session().BoardPicture().Geometry();
    EXPECT_EQ(geometry.GridSize, 7);
    const int column = board.CellLit && board.LitCol == 3 ? 4 : 3;
    EXPECT_EQ(image.pixel(Middle(CellRect(column, 3))), qRgb(0, 0, 255)) << "background";
    EXPECT_EQ(image.pixel(geometry.GridLineX(2), image.height() / 2 + 1), qRgb(255, 0, 0)) << "grid line";
    EXPECT_EQ(image.pixel(200 / 7, 1), qRgb(255, 0, 0)) << "the line of seven cells";

    DestroyWindow();
    const QByteArray ini = ReadFile("ZVRK.ini");
    for (const char* line : {"N=7\n", "Speed=200\n", "Grid=255\n", "Background=16711680\n"})
        EXPECT_TRUE(ini.contains(line)) << line << " in:\n" << ini.toStdString();
}

// The dialog is one of the program's forms: a switch of language re-reads it.
TEST_F(MainWindowWiringTest, TheOptionsDialogFollowsTheLanguage)
{
    QStringList shown;
    const auto readCaptions = [&](TMoznostiFm& dialog) {
        shown = QStringList{dialog.windowTitle(), dialog.StornoBtn->text(), dialog.GroupBox1->title()};
    };
    WhileOpen<TMoznostiFm>(*Form().MoznostiMn, readCaptions);
    const QStringList czech{QString::fromUtf8("Nastavení hry Mirvala"), "Storno", QString::fromUtf8("Možnosti")};
    EXPECT_EQ(shown, czech);
    const QString program = QLatin1String(ProgramFileName);
    ASSERT_FALSE(englishModule_.isEmpty());
    AddFile(program + ".ENU", englishModule_);
    Form().AnglickyMn->trigger();
    ASSERT_TRUE(Form().AnglickyMn->isChecked()) << errors_.join(';').toStdString();
    WhileOpen<TMoznostiFm>(*Form().MoznostiMn, readCaptions);
    EXPECT_EQ(shown, (QStringList{"Mirvala settings", "Cancel", "Options"}));
}

// Records the addresses handed to the desktop instead of opening them.
class AddressRecorder : public QObject {
    Q_OBJECT
public:
    AddressRecorder()
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~AddressRecorder() override
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QStringList opened;

public Q_SLOTS:
    void Open(const QUrl& url) { opened << url.toString(); }
};

TEST_F(MainWindowWiringTest, EachOnlineItemOpensItsAddress)
{
    struct Case {
        int index;
        const char* address;
    };
    const Case cases[] = {
        {0, "https://github.com/mirvala-game/mirvala"},
        {1, "mailto:autori@mirvala.cz"},
        {3, "https://commons.wikimedia.org/"},
        {4, "https://www.nationalgeographic.com/photography/"},
        {5, "https://humanbenchmark.com/tests/reactiontime"},
        {6, "https://unsplash.com/"},
        {7, "https://www.seznam.cz/"},
    };
    AddressRecorder recorder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        recorder.opened.clear();
        Form().OnLineM->actions().at(c.index)->trigger();
        EXPECT_EQ(recorder.opened, QStringList{QString::fromLatin1(c.address)});
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(';').toStdString();
}

TEST_F(MainWindowWiringTest, TheAboutItemShowsTheAboutText)
{
    SeenBox about;
    AnswerNextBox(about, Click("OK"));
    Form().OAplikaciMn->trigger();
    ASSERT_TRUE(about.shown);
    EXPECT_EQ(about.title, "Informace");
    EXPECT_TRUE(about.text.startsWith("Mirvala 1.0")) << about.text.toStdString();
    EXPECT_TRUE(about.text.contains("freeware")) << about.text.toStdString();
}

// The picture folder is listed when the program starts; a picture added
// afterwards is never chosen nor written into the picture script.
TEST_F(MainWindowWiringTest, APictureAddedAfterTheStartIsNeverSeen)
{
    AddPicture("late.jpg", 120, 90);
    for (int game = 0; game < 40; ++game) {
        Form().NovaHraMn->trigger();
        ASSERT_EQ(Form().windowTitle(), "Mirvala - board.jpg") << "game " << game;
    }
    Form().FormShortCut(Qt::Key_F9, Qt::NoModifier);
    const QByteArray script = ReadFile("ZVRK.RC");
    EXPECT_TRUE(script.contains("board.jpg")) << script.toStdString();
    EXPECT_FALSE(script.contains("late.jpg")) << script.toStdString();
}

} // namespace

#include "MainWindowWiringTest.moc"
