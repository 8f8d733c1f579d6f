// Information and warning boxes: captions and buttons from the resource
// source handed to them, default and Escape answers, and the text as shown.
#include "platform/widgets/MessageBoxes.h"
#include "ModalBoxDriver.h"
#include "platform/ResourceSource.h"

#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Shows the real modal boxes and answers them from inside. The box functions return only when
// their box is closed, so AnswerNextBox has to be called first; it leaves what it saw in a
// SeenBox, which is checked afterwards. Captions and buttons come from the fixture's
// ResourceSource, which starts with the built-in Czech texts and is new for each test, so a module
// chosen in one does not reach another. The last test checks the text conversion alone, without a
// box.
class MessageBoxesTest : public ::testing::Test {
protected:
    ResourceSource texts_;
};

TEST_F(MessageBoxesTest, InformationBoxInCzech)
{
    SeenBox seen;
    AnswerNextBox(seen, Click("OK"));
    ShowInformationBox(texts_, QString::fromUtf8("Dostal jsi mě během 12 sekund."));
    // Without a box the other fields of seen mean nothing, so the test stops here.
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Informace");
    EXPECT_EQ(seen.text, QString::fromUtf8("Dostal jsi mě během 12 sekund."));
    EXPECT_EQ(seen.buttons, QStringList({"OK"}));
    EXPECT_EQ(seen.defaultButton, "OK");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
}

struct AnswerCase {
    const char* name;
    std::function<void(QMessageBox&)> answer;
    bool expected;
};

TEST_F(MessageBoxesTest, WarningBoxAnswers)
{
    const auto pressKey = [](int key) {
        // The key is captured by value, because the inner function runs later, when the parameter
        // of the outer one is gone.
        return [key](QMessageBox& box) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&box, &press);
        };
    };
    // Enter and Escape must end in different answers: Enter takes the default &Ano, while Escape
    // and closing the box both count as &Ne.
    const AnswerCase cases[] = {
        {"Yes button", Click("&Ano"), true},
        {"No button", Click("&Ne"), false},
        {"Escape answers No", pressKey(Qt::Key_Escape), false},
        {"Enter takes the default Yes", pressKey(Qt::Key_Return), true},
        {"close box answers No", [](QMessageBox& box) { box.close(); }, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SeenBox seen;
        AnswerNextBox(seen, c.answer);
        const bool answer = AskWarningYesNo(texts_, QString::fromUtf8("Chcete přerušit rozehranou hru?"));
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(seen.title, QString::fromUtf8("Varování"));
        EXPECT_EQ(seen.buttons.size(), 2);
        // The order of the buttons is left open, as QMessageBox arranges them by platform style.
        EXPECT_TRUE(seen.buttons.contains("&Ano"));
        EXPECT_TRUE(seen.buttons.contains("&Ne"));
        EXPECT_EQ(seen.defaultButton, "&Ano");
        EXPECT_EQ(seen.escapeButton, "&Ne");
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
    }
}

TEST_F(MessageBoxesTest, CaptionsAndButtonsFollowTheLanguageModule)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mirvala.ENU");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Strings]\n65391=Information\n65389=Warning\n65363=Fine\n65361=&Yes\n65362=&No\n");
    // Closing writes the buffered bytes out, so UseModule finds the complete table.
    file.close();
    ASSERT_TRUE(texts_.UseModule(path));

    SeenBox info;
    AnswerNextBox(info, Click("Fine"));
    ShowInformationBox(texts_, "Done");
    EXPECT_EQ(info.title, "Information");
    EXPECT_EQ(info.buttons, QStringList({"Fine"}));

    SeenBox warning;
    AnswerNextBox(warning, Click("&No"));
    EXPECT_FALSE(AskWarningYesNo(texts_, "Quit?"));
    EXPECT_EQ(warning.title, "Warning");
    EXPECT_EQ(warning.defaultButton, "&Yes");
}

TEST_F(MessageBoxesTest, AboutTextIsShownAsLinesWithSingleAmpersands)
{
    SeenBox seen;
    AnswerNextBox(seen, Click("OK"));
    // Each CR becomes a line feed and "&&" a single "&", while the tags come through as plain
    // characters.
    ShowInformationBox(texts_, QString("Mirvala 1.0") + QChar(13) + "Jana && Petr" + QChar(13) + "<b>free</b>");
    EXPECT_EQ(seen.text, "Mirvala 1.0\nJana & Petr\n<b>free</b>");
}

TEST(MessageDisplayText, AmpersandsAndLineSeparators)
{
    // Ampersands are taken in pairs from the left: in "a&&&b" the first two give one "&" and the
    // third is dropped as a mark, leaving "a&b". CR LF makes one line break, not two.
    const struct {
        const char* name;
        QString text;
        QString shown;
    } cases[] = {
        {"doubled ampersand", "A && B", "A & B"},
        {"accelerator mark dropped", "&Ano", "Ano"},
        {"three ampersands", "a&&&b", "a&b"},
        {"ampersand at the end", "end&", "end"},
        {"CR", QString("a") + QChar(13) + "b", "a\nb"},
        {"CR LF", "a\r\nb", "a\nb"},
        {"plain", "Chcete?", "Chcete?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageDisplayText(c.text), c.shown);
    }
}

} // namespace
