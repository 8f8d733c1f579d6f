// Tests of listing a folder's entries by extension.
#include "media/ListFiles.h"
#include "MediaTestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dirent.h>

namespace {

// Checks ListFiles on real temporary folders: how names match extensions, the order of the result,
// and the cases that give an empty list. The tests fill a folder with WriteTestFile, pass its path
// with a trailing slash and compare the returned names. The matching test is driven by a table
// whose rows say whether an entry is a folder and whether it should be listed.
struct EntryCase {
    const char* name;
    bool folder;
    bool listed;
};

const QStringList kJpeg{QStringLiteral(".jpg"), QStringLiteral(".jpeg")};

TEST(ListFiles, MatchesTheLastExtensionInAsciiUpperCase)
{
    const EntryCase cases[] = {
        {"upper.JPG", false, true},
        {"mixed.Jpeg", false, true},
        {"lower.jpg", false, true},
        {".hidden.jpg", false, true},
        {".jpg", false, true},
        {"x.jpg", true, true}, // a subfolder is listed like a file
        {"short.jpe", false, false},
        {"longer.jpgx", false, false},
        {"a.jpg.txt", false, false},
        {"nodot", false, false},
        {"jpg", false, false},
        {"trailing.jpg.", false, false},
        {"space.jpg ", false, false},
        // Only a-z fold: a dotless i upper-cases to I in Unicode, not here.
        {"dotless.jpeı", false, false},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dir = folder.path() + QLatin1Char('/');
    for (const EntryCase& c : cases) {
        if (c.folder)
            ASSERT_TRUE(QDir().mkdir(dir + QString::fromUtf8(c.name)));
        else
            WriteTestFile(dir + QString::fromUtf8(c.name));
    }
    // The extensions mix cases to show that both sides are folded. ".jpei" is there for the
    // dotless i row, which would match it under Unicode upper-casing.
    const QStringList listed =
        ListFiles(dir, {QStringLiteral(".jpg"), QStringLiteral(".JPEG"), QStringLiteral(".jpei")});
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Counting, unlike a contains check, also catches an entry listed twice.
        EXPECT_EQ(listed.count(QString::fromUtf8(c.name)), c.listed ? 1 : 0);
    }
    // The six rows marked as listed; a larger total would reveal extra entries such as "." or
    // "..".
    EXPECT_EQ(listed.size(), 6);
}

TEST(ListFiles, KeepsTheOrderOfTheDirectory)
{
    QTemporaryDir folder;
    const QString dir = folder.path() + QLatin1Char('/');
    // 97 is prime and does not divide 7919, so the 40 names are distinct, and they are created out
    // of numeric order: p0, p62, p27 and so on.
    for (int i = 0; i < 40; ++i)
        WriteTestFile(dir + QStringLiteral("p%1.jpg").arg(i * 7919 % 97));
    WriteTestFile(dir + QStringLiteral("skip.txt"));

    // The order readdir gives, read independently of Qt.
    QStringList expected;
    DIR* stream = opendir(QFile::encodeName(dir).constData());
    ASSERT_NE(stream, nullptr);
    while (const dirent* entry = readdir(stream)) {
        const QString name = QFile::decodeName(entry->d_name);
        // Drops ".", ".." and skip.txt, which readdir returns as well.
        if (name.endsWith(QLatin1String(".jpg")))
            expected.append(name);
    }
    closedir(stream);

    EXPECT_EQ(ListFiles(dir, kJpeg), expected);
}

TEST(ListFiles, MissingOrNonFolderGivesEmptyList)
{
    QTemporaryDir folder;
    const QString dir = folder.path() + QLatin1Char('/');
    WriteTestFile(dir + QStringLiteral("file.jpg"));
    EXPECT_TRUE(ListFiles(dir + QStringLiteral("missing/"), kJpeg).isEmpty());
    EXPECT_TRUE(ListFiles(dir + QStringLiteral("file.jpg"), kJpeg).isEmpty());
}

TEST(ListFiles, EmptyFolderAndNoExtensionsGiveEmptyList)
{
    QTemporaryDir folder;
    const QString dir = folder.path() + QLatin1Char('/');
    EXPECT_TRUE(ListFiles(dir, kJpeg).isEmpty());
    WriteTestFile(dir + QStringLiteral("a.jpg"));
    // The folder now holds a file, so the empty result comes from the empty extension list.
    EXPECT_TRUE(ListFiles(dir, {}).isEmpty());
}

TEST(ListFiles, SoundExtension)
{
    QTemporaryDir folder;
    const QString dir = folder.path() + QLatin1Char('/');
    for (const char* name : {"a.wav", "B.WAV", "c.wave", "d.wav.bak"})
        WriteTestFile(dir + QLatin1String(name));
    QStringList listed = ListFiles(dir, {QStringLiteral(".wav")});
    // Directory order is not predictable, so the names are sorted; the case-sensitive sort puts
    // "B" before "a".
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("B.WAV"), QStringLiteral("a.wav")}));
}

} // namespace
