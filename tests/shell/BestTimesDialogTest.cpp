// The best-times window in the running program: its rows, the mark of a new
// record, its captions in every language, the clear button and the hold.
#include "LanguageSourceFiles.h"
#include "ShellFixture.h"

#include "FileSizeLimit.h"
#include "ModalBoxDriver.h"
#include "PauseHolds.h"
#include "settings/BestTimesStore.h"
#include "shell/widgets/NejlepsiCasy.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

class BestTimesDialogTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        AddPicture("board.jpg", 200, 150);
    }
    void TearDown() override
    {
        // A watch for a window that never opened must not outlive its test.
        polls_.reset();
        ShellFixture::TearDown();
    }

    // Beats and presses the lit cell of the 2 x 2 board on its 200 x 150
    // picture until every cell is uncovered; the finishing beat is the caller's.
    bool UncoverEveryCell(TZVRKFm& form)
    {
        const Board& board = Session().Engine().GameBoard();
        for (int guard = 0; guard < 1000 && !board.IsComplete(); ++guard) {
            form.GameTimerTimer();
            if (board.CellLit)
                form.ImageMouseDown(board.LitCol * 100 + 50, board.LitRow * 75 + 37);
        }
        return board.IsComplete();
    }

    // Runs inspect once the best-times window is open and modal, then closes it.
    void WhenOpen(const std::function<void(TNejlepsiCasyFm&)>& inspect)
    {
        auto* poll = new QTimer(polls_.get());
        AnswerWhenModal<TNejlepsiCasyFm>(*poll, [this, poll, inspect](TNejlepsiCasyFm& dialog) {
            poll->deleteLater();
            opened_ = true;
            inspect(dialog);
            dialog.reject();
        });
    }

    // The row must exist, since item() gives null for a missing cell; callers assert the row count
    // first.
    static QStringList RowTexts(const TNejlepsiCasyFm& dialog, int row)
    {
        QStringList texts;
        for (int column = 0; column < TNejlepsiCasyFm::ColumnCount; ++column)
            texts << dialog.CasyTab->item(row, column)->text();
        return texts;
    }

    void AddModule(const QString& extension)
    {
        AddFile(QLatin1String(ProgramFileName) + QLatin1Char('.') + extension,
            ReadSourceFile(QStringLiteral("lang/mirvala.") + extension));
    }

    // Never reset by WhenOpen, so a test that opens the window repeatedly clears it before each
    // round.
    bool opened_ = false;
    std::unique_ptr<QObject> polls_ = std::make_unique<QObject>();
};

TEST_F(BestTimesDialogTest, RowsInOrderWithTheCurrentSettingInBold)
{
    WriteSettingsFile(
        "[Options]\nExternalOnly=1\nLanguage=0\nN=4\nSpeed=500\n[BestTimes]\n"
        "N7Speed260=3723000,64,2026-03-01\nN4Speed500=83412,87,2026-12-16\nN4Speed440=83413,100,9999-12-31\n"
        "N2Speed500=bogus\n");
    TZVRKFm& form = CreateWindow();
    WhenOpen([&](TNejlepsiCasyFm& dialog) {
        ASSERT_EQ(dialog.CasyTab->rowCount(), 3);
        // Two times a millisecond apart look apart; the year has its four digits.
        EXPECT_EQ(RowTexts(dialog, 0), (QStringList{"4", "440 ms", "0:01:23,413", "100 %", "31.12.9999"}));
        EXPECT_EQ(RowTexts(dialog, 1), (QStringList{"4", "500 ms", "0:01:23,412", "87 %", "16.12.2026"}));
        EXPECT_EQ(RowTexts(dialog, 2), (QStringList{"7", "260 ms", "1:02:03,000", "64 %", "01.03.2026"}));
        EXPECT_FALSE(dialog.PrazdnoLbl->isVisible());
        EXPECT_EQ(StarredRow(dialog), -1);
        // The current density and speed in bold, and selected.
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            for (int column = 0; column < TNejlepsiCasyFm::ColumnCount; ++column)
                EXPECT_EQ(dialog.CasyTab->item(row, column)->font().bold(), row == 1);
        }
        EXPECT_EQ(dialog.CasyTab->selectionModel()->selectedRows().value(0).row(), 1);
        EXPECT_TRUE(dialog.VymazatBtn->isEnabled());
        // The game is held while the window is open, as by the options dialog.
        EXPECT_EQ(Session().Engine().State(), TGameState::Pausa);
    });
    form.NejlepsiCasyMn->trigger();
    EXPECT_TRUE(opened_);
    EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
    EXPECT_EQ(CountPauseHolds(Session().Engine()), 0);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(BestTimesDialogTest, ARecordOpensTheWindowAfterTheCompletionBoxWithItsRowMarked)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n[BestTimes]\n"
                      "N3Speed500=1000,50,2026-01-01\n");
    TZVRKFm& form = CreateWindow();
    ASSERT_TRUE(UncoverEveryCell(form));

    SeenBox completion;
    bool boxClosedBeforeWindow = false;
    AnswerNextBox(completion, [&](QMessageBox& box) {
        box.button(QMessageBox::Ok) ? box.button(QMessageBox::Ok)->click() : box.done(0);
        WhenOpen([&](TNejlepsiCasyFm& dialog) {
            boxClosedBeforeWindow = true;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox*>(window) && window->isVisible())
                    boxClosedBeforeWindow = false;
            ASSERT_EQ(dialog.CasyTab->rowCount(), 2);
            EXPECT_EQ(StarredRow(dialog), 0);
            EXPECT_EQ(RowTexts(dialog, 1).value(0), "3");
            EXPECT_EQ(dialog.CasyTab->selectionModel()->selectedRows().value(0).row(), 0);
            // Already in the file while the window shows it.
            EXPECT_TRUE(ReadBestTimes(ProgramDir() + "ZVRK.ini").Find(PlaySetting{2, 500}).has_value());
        });
    });
    form.GameTimerTimer();
    EXPECT_TRUE(completion.shown);
    // The box counts the whole seconds of the time the record keeps.
    const std::optional<BestTime> kept = ReadBestTimes(ProgramDir() + "ZVRK.ini").Find(PlaySetting{2, 500});
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(completion.text, QStringLiteral("Dostal jsi mě během %1 sekund.").arg(kept->Ms / 1000));
    EXPECT_TRUE(opened_);
    EXPECT_TRUE(boxClosedBeforeWindow);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

// A disk that takes no more: the window still opens on the new record, says
// that it is not kept yet, until a later write keeps it.
TEST_F(BestTimesDialogTest, ARecordThatCouldNotBeWrittenIsSaidSoUntilItIsWritten)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n");
    TZVRKFm& form = CreateWindow();
    GameSession& session = Session();
    ASSERT_TRUE(UncoverEveryCell(form));
    const QByteArray before = ReadFile(QStringLiteral("ZVRK.ini"));

    SeenBox completion;
    bool notKeptShown = false;
    QString notKeptText;
    AnswerNextBox(completion, [&](QMessageBox& box) {
        box.button(QMessageBox::Ok) ? box.button(QMessageBox::Ok)->click() : box.done(0);
        WhenOpen([&](TNejlepsiCasyFm& dialog) {
            notKeptShown = dialog.NeulozenoLbl->isVisible();
            notKeptText = dialog.NeulozenoLbl->text();
            EXPECT_EQ(StarredRow(dialog), 0) << "the record is marked all the same";
        });
    });
    {
        const FileSizeLimit full(8);
        form.GameTimerTimer();
    }
    EXPECT_TRUE(completion.shown);
    EXPECT_TRUE(opened_);
    EXPECT_TRUE(notKeptShown);
    EXPECT_EQ(notKeptText,
        QString::fromUtf8("Nejlepší časy se nepodařilo zapsat do souboru nastavení; hra to zkusí znovu při ukončení."));
    // The game's line in the history could not be written either: its box
    // comes first, right after the completion box.
    ASSERT_EQ(errors_.size(), 2);
    EXPECT_TRUE(errors_[0].startsWith("Unable to write to " + ProgramDir() + "history.tsv\n"))
        << errors_[0].toStdString();
    EXPECT_TRUE(errors_[1].startsWith("Unable to write to " + ProgramDir() + "ZVRK.ini\n")) << errors_[1].toStdString();
    EXPECT_EQ(ReadFile(QStringLiteral("ZVRK.ini")), before);

    // Written at last, the line goes.
    session.SaveBestTimes();
    opened_ = false;
    WhenOpen([&](TNejlepsiCasyFm& dialog) { notKeptShown = dialog.NeulozenoLbl->isVisible(); });
    form.NejlepsiCasyMnClick();
    EXPECT_TRUE(opened_);
    EXPECT_FALSE(notKeptShown);
    EXPECT_TRUE(ReadBestTimes(ProgramDir() + "ZVRK.ini").Find(PlaySetting{2, 500}).has_value());
}

TEST_F(BestTimesDialogTest, TheDeveloperKeyShowsOnlyTheCompletionBox)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=2\nSpeed=500\n");
    TZVRKFm& form = CreateWindow();
    SeenBox completion;
    AnswerNextBox(completion, Click(QStringLiteral("OK")));
    WhenOpen([](TNejlepsiCasyFm&) {});
    form.FormShortCut(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(completion.shown);
    EXPECT_FALSE(opened_);
    EXPECT_TRUE(Session().BestTimes().IsEmpty());
    EXPECT_FALSE(ReadFile(QStringLiteral("ZVRK.ini")).contains("BestTimes"));
}

// Every column fits its header and its texts, and the table shows every
// column without a scroll bar, at the default font as with an 18-point one.
TEST_F(BestTimesDialogTest, ColumnsFitTheirHeadersAndTextsAtEveryFontSize)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=1\n[BestTimes]\n"
                      "N12Speed200=4083412,100,2026-12-31\nN4Speed500=83412,87,2026-01-02\n");
    AddModule(QStringLiteral("ENU"));
    AddModule(QStringLiteral("DEU"));
    const QFont desktop = QApplication::font();
    QFont large(QStringLiteral("DejaVu Sans"));
    large.setPointSize(18);
    for (const QFont& font : {desktop, large}) {
        SCOPED_TRACE(font.toString().toStdString());
        QApplication::setFont(font);
        TZVRKFm& form = CreateWindow();
        for (const int language : {1, 2, 0}) {
            SCOPED_TRACE(language);
            ASSERT_TRUE(Session().SwitchLanguage(language));
            WhenOpen([&](TNejlepsiCasyFm& dialog) {
                const QHeaderView& header = *dialog.CasyTab->horizontalHeader();
                for (int column = 0; column < TNejlepsiCasyFm::ColumnCount; ++column) {
                    SCOPED_TRACE(column);
                    const QString title = dialog.CasyTab->horizontalHeaderItem(column)->text();
                    EXPECT_GE(header.sectionSize(column), header.fontMetrics().horizontalAdvance(title));
                    for (int row = 0; row < dialog.CasyTab->rowCount(); ++row) {
                        const QTableWidgetItem& item = *dialog.CasyTab->item(row, column);
                        EXPECT_GE(header.sectionSize(column), QFontMetrics(item.font()).horizontalAdvance(item.text()));
                    }
                }
                EXPECT_EQ(dialog.CasyTab->horizontalScrollBar()->maximum(), 0) << "every column shows";
                EXPECT_GE(dialog.CasyTab->viewport()->width(), header.length());
            });
            form.NejlepsiCasyMn->trigger();
            EXPECT_TRUE(opened_);
            opened_ = false;
        }
        DestroyWindow();
    }
    QApplication::setFont(desktop);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(BestTimesDialogTest, CaptionsFollowTheLanguage)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\n");
    AddModule(QStringLiteral("ENU"));
    AddModule(QStringLiteral("DEU"));
    TZVRKFm& form = CreateWindow();
    const struct {
        int language;
        const char* item;
        QStringList texts; // title, the five headers, the two buttons
        const char* hintStart; // the line shown while the table is empty
    } cases[] = {
        {1, "&Best times…", {"Best times", "Density", "Speed", "Time", "Hit rate", "Date", "&Clear…", "Close"},
            "No best times yet. Uncover the whole picture by play"},
        {2, "Bes&tzeiten…",
            {"Bestzeiten", "Dichte", "Tempo", "Zeit", "Trefferquote", "Datum", "&Löschen…", "Schließen"},
            "Noch keine Bestzeiten. Decken Sie im Spiel das ganze Bild auf"},
        {0, "Nejlepší časy…",
            {"Nejlepší časy", "Hustota", "Rychlost", "Čas", "Úspěšnost", "Datum", "&Vymazat…", "Zavřít"},
            "Zatím tu není žádný čas. Odkryjte hrou celý obrázek"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        form.JazykM->actions().at(c.language)->trigger();
        ASSERT_TRUE(form.JazykM->actions().at(c.language)->isChecked()) << errors_.join('\n').toStdString();
        EXPECT_EQ(form.NejlepsiCasyMn->text(), QString::fromUtf8(c.item));
        // The switch builds the window first, then reads it again.
        const TNejlepsiCasyFm* built = form.findChild<TNejlepsiCasyFm*>();
        ASSERT_TRUE(built);
        const TNejlepsiCasyFm& dialog = *built;
        QStringList shown{dialog.windowTitle()};
        for (int column = 0; column < TNejlepsiCasyFm::ColumnCount; ++column)
            shown << dialog.CasyTab->horizontalHeaderItem(column)->text();
        shown << dialog.VymazatBtn->text() << dialog.ZavritBtn->text();
        EXPECT_EQ(shown, c.texts);
        EXPECT_FALSE(dialog.ClearQuestion().isEmpty());
        // Each says the developer key does not count, by the key's name in that language.
        EXPECT_TRUE(dialog.PrazdnoLbl->text().startsWith(QString::fromUtf8(c.hintStart)))
            << dialog.PrazdnoLbl->text().toStdString();
        EXPECT_TRUE(dialog.PrazdnoLbl->text().contains(QLatin1String("+F9")));
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(BestTimesDialogTest, ClearAsksFirstAndOnlyYesEmptiesTheTable)
{
    const QString file = "[Options]\nExternalOnly=1\nLanguage=0\n[BestTimes]\nN4Speed500=83412,87,2026-12-16\n";
    WriteSettingsFile(file);
    TZVRKFm& form = CreateWindow();
    const struct {
        const char* answer;
        bool cleared;
    } cases[] = {{"&Ne", false}, {"&Ano", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        SeenBox question;
        WhenOpen([&](TNejlepsiCasyFm& dialog) {
            AnswerNextBox(question, Click(QString::fromUtf8(c.answer)));
            dialog.VymazatBtn->click();
            EXPECT_EQ(dialog.CasyTab->rowCount(), c.cleared ? 0 : 1);
            EXPECT_EQ(dialog.VymazatBtn->isEnabled(), !c.cleared);
            // An emptied table says how a time gets there.
            EXPECT_EQ(dialog.PrazdnoLbl->isVisible(), c.cleared);
        });
        opened_ = false;
        form.NejlepsiCasyMn->trigger();
        EXPECT_TRUE(opened_);
        EXPECT_TRUE(question.shown);
        EXPECT_EQ(question.text, QString::fromUtf8("Smazat všechny nejlepší časy?"));
        EXPECT_EQ(Session().BestTimes().IsEmpty(), c.cleared);
        EXPECT_EQ(ReadBestTimes(ProgramDir() + "ZVRK.ini").IsEmpty(), c.cleared);
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

// One-key games' rows follow the pointer's, below a line that says how
// they were played, in each language; the current setting's row is bold.
TEST_F(BestTimesDialogTest, OneKeyRowsStandApartBelowALineOfTheirOwn)
{
    WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nN=4\nSpeed=500\nOneKey=1\n[BestTimes]\n"
                      "N4Speed500Key=90000,75,2026-12-20\nN7Speed260=3723000,64,2026-03-01\n"
                      "N4Speed500=83412,87,2026-12-16\nN2Speed200Key=5000,100,2026-12-21\n");
    AddModule(QStringLiteral("ENU"));
    AddModule(QStringLiteral("DEU"));
    TZVRKFm& form = CreateWindow();
    ASSERT_TRUE(form.JednaKlavesaMn->isChecked());
    const struct {
        int language;
        const char* heading;
    } cases[] = {{0, "Hráno jednou klávesou"}, {1, "Played with one key"}, {2, "Mit einer Taste gespielt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Session().SwitchLanguage(c.language));
        opened_ = false;
        WhenOpen([&](TNejlepsiCasyFm& dialog) {
            ASSERT_EQ(dialog.CasyTab->rowCount(), 5);
            EXPECT_EQ(dialog.CasyTab->item(0, 0)->text(), "4");
            EXPECT_EQ(dialog.CasyTab->item(1, 0)->text(), "7");
            EXPECT_EQ(dialog.CasyTab->item(2, 0)->text(), QString::fromUtf8(c.heading));
            EXPECT_EQ(dialog.CasyTab->columnSpan(2, 0), TNejlepsiCasyFm::ColumnCount);
            EXPECT_FALSE(dialog.CasyTab->item(2, 0)->flags().testFlag(Qt::ItemIsSelectable));
            EXPECT_EQ(RowTexts(dialog, 3).mid(0, 2), (QStringList{"2", "200 ms"}));
            EXPECT_EQ(RowTexts(dialog, 4).mid(0, 2), (QStringList{"4", "500 ms"}));
            EXPECT_EQ(dialog.CasyTab->item(4, 2)->toolTip(), QString::fromUtf8(c.heading));
            EXPECT_TRUE(dialog.CasyTab->item(0, 2)->toolTip().isEmpty());
            // Played with one key now: the one-key row is the current one,
            // bold and selected.
            const QModelIndexList selected = dialog.CasyTab->selectionModel()->selectedRows();
            ASSERT_EQ(selected.size(), 1);
            EXPECT_EQ(selected.front().row(), 4);
            EXPECT_TRUE(dialog.CasyTab->item(4, 2)->font().bold());
            EXPECT_FALSE(dialog.CasyTab->item(0, 2)->font().bold());
        });
        form.NejlepsiCasyMn->trigger();
        EXPECT_TRUE(opened_);
    }
    // Without one-key rows there is no line, and the pointer's row is current.
    form.JednaKlavesaMn->trigger();
    WriteSettingsFile("[BestTimes]\nN4Speed500=83412,87,2026-12-16\n");
    Session().SaveBestTimes();
    opened_ = false;
    WhenOpen([&](TNejlepsiCasyFm& dialog) {
        ASSERT_EQ(dialog.CasyTab->rowCount(), 1);
        EXPECT_EQ(dialog.CasyTab->columnSpan(0, 0), 1);
        EXPECT_TRUE(dialog.CasyTab->item(0, 2)->font().bold());
    });
    form.NejlepsiCasyMn->trigger();
    EXPECT_TRUE(opened_);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

} // namespace
