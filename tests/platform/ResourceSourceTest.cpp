// A resource source: built-in texts, language modules, escapes, the length
// limit, the texts a module lacks and form sections.
#include "platform/ResourceSource.h"
#include "FifoRescue.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes small module files into a temporary folder, has a ResourceSource load them and checks the
// texts and form sections it then gives. A source starts with the built-in texts; UseModule lays a
// module's texts over those in use, and UseBuiltIn goes back to the start. Fixture and source are
// new for each test, so the texts of one test never reach the next.
class ResourceSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    ResourceSource& Source() { return source_; }

    QString WriteModule(const QString& name, const QByteArray& bytes)
    {
        QString path = dir_.filePath(name);
        QFile file(path);
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes are on disk once the function returns, as the QFile closes itself then.
        // Opening for writing empties an existing file, so calling this again with the same name
        // replaces the module.
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir_;
    ResourceSource source_;
};

TEST_F(ResourceSourceTest, BuiltInCzechTexts)
{
    EXPECT_TRUE(Source().IsBuiltIn());
    EXPECT_EQ(Source().Text(65391), QString::fromUtf8("Informace"));
    EXPECT_EQ(Source().Text(65389), QString::fromUtf8("Varování"));
    EXPECT_EQ(Source().Text(65361), "&Ano");
    // The %d stays in the text: Text gives the pattern and does not fill it in.
    EXPECT_EQ(Source().Text(65341), QString::fromUtf8("Dostal jsi mě během %d sekund."));
}

TEST_F(ResourceSourceTest, MissingIdentifierReadsEmpty)
{
    EXPECT_EQ(Source().Text(1), QString());
    EXPECT_EQ(Source().Text(-65391), QString());
}

TEST_F(ResourceSourceTest, EscapesInValues)
{
    const QString path =
        WriteModule("m.ENU", "[Strings]\n1=a\\rb\n2=c:\\\\dir\n3=keep \\n and \\x\n4=end\\\n5=\\\\r\n");
    ASSERT_TRUE(Source().UseModule(path));
    EXPECT_EQ(Source().Text(1), QString("a") + QChar(13) + "b");
    EXPECT_EQ(Source().Text(2), "c:\\dir");
    EXPECT_EQ(Source().Text(3), "keep \\n and \\x");
    EXPECT_EQ(Source().Text(4), "end\\");
    EXPECT_EQ(Source().Text(5), "\\r") << "an escaped backslash does not start another escape";
}

TEST_F(ResourceSourceTest, StringTableFollowsProfileRules)
{
    // The 7 in the form section comes first in the file but is not part of the string table.
    // [strings] is the table in spite of its case, and the blanks around its 7 and "first" go.
    const QString path =
        WriteModule("m.ENU", "[TZVRKFm]\n7=form key\n[strings]\n 7 =  first  \n7=second\n[Strings]\n8=late\n");
    ASSERT_TRUE(Source().UseModule(path));
    EXPECT_EQ(Source().Text(7), "first");
    EXPECT_EQ(Source().Text(8), QString()) << "only the first of repeated sections counts";
}

TEST_F(ResourceSourceTest, LongTextIsCutAt1023Characters)
{
    const QByteArray exact(1023, 'a');
    const QByteArray longer = QByteArray(1023, 'b') + "TAIL";
    // The cut counts characters after escapes: 1022 letters and one CR.
    const QByteArray escaped = QByteArray(1022, 'c') + "\\rXYZ";
    // Text 3 has 1022 + 2 + 3 = 1027 characters in the file. Cutting before the escapes would
    // leave a bare backslash at the end instead of the CR.
    const QString path = WriteModule("m.ENU", "[Strings]\n1=" + exact + "\n2=" + longer + "\n3=" + escaped + "\n");
    ASSERT_TRUE(Source().UseModule(path));
    EXPECT_EQ(Source().Text(1), QString::fromLatin1(exact));
    EXPECT_EQ(Source().Text(2), QString(1023, 'b'));
    EXPECT_EQ(Source().Text(3), QString(1022, 'c') + QChar(13));
}

TEST_F(ResourceSourceTest, CutNeverSplitsASurrogatePair)
{
    // The four bytes are one character that takes two UTF-16 units, so the text has 1022 + 2 =
    // 1024. A cut at 1023 would leave half of the pair; the whole character goes and 1022 letters
    // remain.
    const QString path = WriteModule("m.ENU", "[Strings]\n1=" + QByteArray(1022, 'a') + "\xF0\x9F\x98\x80" + "\n");
    ASSERT_TRUE(Source().UseModule(path));
    EXPECT_EQ(Source().Text(1), QString(1022, 'a'));
}

TEST_F(ResourceSourceTest, SwitchingBetweenModulesAndBuiltIn)
{
    const QString english = WriteModule("mirvala.ENU", "[Strings]\n65391=Information\n65340=Success\n");
    const QString german = WriteModule("mirvala.DEU", "[Strings]\n65391=Information (DE)\n");

    ASSERT_TRUE(Source().UseModule(english));
    EXPECT_FALSE(Source().IsBuiltIn());
    EXPECT_EQ(Source().Name(), english);
    EXPECT_EQ(Source().Text(65391), "Information");
    EXPECT_EQ(Source().Text(65340), "Success");
    EXPECT_EQ(Source().Text(65389), QString::fromUtf8("Varování")) << "a text the module lacks keeps the one in use";

    ASSERT_TRUE(Source().UseModule(german));
    EXPECT_EQ(Source().Text(65391), "Information (DE)");
    // The German module has no 65340, so the text of the English one stays in use: switching
    // modules does not return to the built-in texts first.
    EXPECT_EQ(Source().Text(65340), "Success");

    // This drops what both modules brought, so 65340 is Czech again.
    Source().UseBuiltIn();
    EXPECT_TRUE(Source().IsBuiltIn());
    EXPECT_EQ(Source().Text(65340), QString::fromUtf8("Úspěšnost"));
}

// A module cut short may end right after an "=": an empty text never blanks
// the one in use, at any place of the table.
TEST_F(ResourceSourceTest, AnEmptyTextInAModuleKeepsTheTextInUse)
{
    // Three kinds of empty text: nothing after the "=", blanks only, and the file's end without a
    // line end. The full text between them must still be taken.
    const QString path = WriteModule("mirvala.ENU", "[Strings]\n65361=\n65362=  \n65391=Information\n65363=");
    ASSERT_TRUE(Source().UseModule(path));
    EXPECT_EQ(Source().Text(65361), "&Ano");
    EXPECT_EQ(Source().Text(65362), "&Ne");
    EXPECT_EQ(Source().Text(65363), "OK");
    EXPECT_EQ(Source().Text(65391), "Information");
}

TEST_F(ResourceSourceTest, ModuleThatCannotBeOpenedChangesNothing)
{
    const QString english = WriteModule("mirvala.ENU", "[Strings]\n65391=Information\n");
    ASSERT_TRUE(Source().UseModule(english));
    EXPECT_FALSE(Source().UseModule(dir_.filePath("mirvala.XYZ")));
    // A folder is no module either. After both failures the name and the texts of the English
    // module remain.
    EXPECT_FALSE(Source().UseModule(dir_.path()));
    EXPECT_EQ(Source().Name(), english);
    EXPECT_EQ(Source().Text(65391), "Information");
}

TEST_F(ResourceSourceTest, NamedPipeIsNoModule)
{
    const QString path = dir_.filePath("mirvala.DEU");
    FifoRescue pipe(path);
    EXPECT_FALSE(Source().UseModule(path));
    EXPECT_TRUE(Source().IsBuiltIn());
    EXPECT_FALSE(pipe.ReaderWasStuck()) << "the pipe was opened for reading";
}

TEST_F(ResourceSourceTest, ModuleIsReadWhenChosen)
{
    const QString path = WriteModule("mirvala.ENU", "[Strings]\n1=first\n");
    ASSERT_TRUE(Source().UseModule(path));
    // The file changes while its module is in use; the texts were taken when UseModule ran, so the
    // old one is still given until the module is chosen again.
    WriteModule("mirvala.ENU", "[Strings]\n1=second\n");
    EXPECT_EQ(Source().Text(1), "first");
    ASSERT_TRUE(Source().UseModule(path));
    EXPECT_EQ(Source().Text(1), "second") << "choosing the same module again opens it anew";
}

TEST_F(ResourceSourceTest, FormSectionsInOrderWithEscapes)
{
    const QString path =
        WriteModule("mirvala.ENU", "[TZVRKFm]\nCaption=Mirvala\nHraM.Caption=&Game\nNote.Text=a\\rb\n[Strings]\n1=x\n");
    ASSERT_TRUE(Source().UseModule(path));
    // Form values get the same escapes as the string table, so the text of Note.Text holds a real
    // CR; the pairs keep the order of the file.
    const IniKeyValues expected = {
        {"Caption", "Mirvala"}, {"HraM.Caption", "&Game"}, {"Note.Text", QString("a") + QChar(13) + "b"}};
    EXPECT_EQ(Source().FormSection("TZVRKFm"), expected);
    EXPECT_TRUE(Source().HasFormSection("tzvrkfm"));
    EXPECT_FALSE(Source().HasFormSection("TMoznostiFm"));
    EXPECT_TRUE(Source().FormSection("TMoznostiFm").isEmpty());
}

} // namespace
