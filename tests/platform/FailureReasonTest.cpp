// Why a file operation failed, told in the language the player reads: a
// sentence for each failure a player can act on, the system's own words for
// any other, and a write that fails carries its reason to the error box.
#include "platform/FailureReason.h"
#include "FileSizeLimit.h"
#include "platform/AtomicFileWriter.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// No text source is set while this runs, so ReasonText answers from the built-in Czech table. A
// test that calls SetReasonTexts has to clear it again, or these expectations fail when they run
// after it.
TEST(FailureReason, EachFailureAPlayerCanActOnHasItsOwnSentence)
{
    // ENOSPC and EDQUOT share one sentence: a full disk and a used-up quota read the same to the
    // player.
    const struct {
        FailureReason reason;
        const char* text;
    } cases[] = {
        {{FailureKind::FolderInTheWay}, "V cestě je složka stejného jména."},
        {{FailureKind::ReadOnlyFile}, "Soubor je jen pro čtení."},
        {FailureReason::FromErrno(ENOSPC), "Na disku není dost místa."},
        {FailureReason::FromErrno(EDQUOT), "Na disku není dost místa."},
        {FailureReason::FromErrno(EIO), "Zařízení ohlásilo chybu vstupu a výstupu; data se na disk nedostala."},
        {FailureReason::FromErrno(EACCES), "Chybí oprávnění."},
        {FailureReason::FromErrno(EROFS), "Systém souborů je připojen jen pro čtení."},
        {FailureReason::FromErrno(ENOTDIR), "Část cesty není složka, ale soubor."},
        {FailureReason::FromErrno(ELOOP), "Symbolické odkazy v cestě tvoří smyčku."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReasonText(c.reason).toStdString(), c.text);
    }
    // Any other error in the system's words.
    EXPECT_EQ(ReasonText(FailureReason::FromErrno(EBADF)),
        QString::fromUtf8("Chyba systému: ") + QString::fromLocal8Bit(std::strerror(EBADF)) + QLatin1Char('.'));
    // A default reason has no text at all, which is how the error box test below can add one and
    // see no blank line.
    EXPECT_TRUE(ReasonText(FailureReason{}).isEmpty());
}

TEST(FailureReason, TheTextsComeFromTheLanguageInUse)
{
    // The source echoes the id it is asked for, so the expected text also pins the id of ENOSPC,
    // 65423, which the next test relies on.
    SetReasonTexts([](int id) { return QStringLiteral("text %1").arg(id); });
    EXPECT_EQ(ReasonText(FailureReason::FromErrno(ENOSPC)), QStringLiteral("text 65423"));
    // An empty function brings the built-in table back. The checks above are EXPECT, not ASSERT,
    // so this reset is reached even when one of them fails.
    SetReasonTexts({});
    EXPECT_EQ(ReasonText(FailureReason::FromErrno(ENOSPC)), QString::fromUtf8("Na disku není dost místa."));
}

// Every reason has the program's own English text, which a language that
// lacks it shows; the number and the owner are put into their sentences.
TEST(FailureReason, ALanguageWithoutAReasonShowsTheEnglishText)
{
    // Both bounds are valid ids; the two checks after the loop take the nearest id on either side
    // and expect an empty text.
    for (int id = FirstReasonTextId; id <= LastReasonTextId; ++id)
        EXPECT_FALSE(EnglishReasonText(id).isEmpty()) << id;
    EXPECT_TRUE(EnglishReasonText(FirstReasonTextId - 1).isEmpty());
    EXPECT_TRUE(EnglishReasonText(LastReasonTextId + 1).isEmpty());

    // An empty string from the source means the language lacks that text. Only 65423 is known
    // here, so EROFS falls through to English, not to the built-in Czech.
    SetReasonTexts([](int id) { return id == 65423 ? QStringLiteral("Kein Platz.") : QString(); });
    EXPECT_EQ(ReasonText(FailureReason::FromErrno(ENOSPC)), QStringLiteral("Kein Platz."));
    EXPECT_EQ(ReasonText(FailureReason::FromErrno(EROFS)), QStringLiteral("The file system is mounted read-only."));
    // Bound is put into the sentence as plain digits, without group separators.
    FailureReason tooLarge{FailureKind::FileTooLarge};
    tooLarge.Bound = 1048576;
    EXPECT_EQ(ReasonText(tooLarge),
        QStringLiteral("The file is larger than 1048576 bytes, so it was not read and is left as it is."));
    FailureReason notOurs{FailureKind::NotThePlayersFile};
    notOurs.Detail = QStringLiteral("root");
    EXPECT_EQ(ReasonText(notOurs), QStringLiteral("Permission is denied: the file belongs to root."));
    EXPECT_EQ(ReasonText(FailureReason{FailureKind::HeldByAnotherCopy}),
        QStringLiteral("Another copy of the game is writing the file and did not finish in time."));
    SetReasonTexts({});
    // The built-in Czech table has them all.
    EXPECT_EQ(ReasonText(notOurs).toStdString(), "Chybí oprávnění: soubor patří uživateli root.");
}

TEST(FailureReason, TheErrorBoxShowsTheReasonsAfterTheMessage)
{
    PlatformError error(QStringLiteral("Unable to write to /x/ZVRK.ini"), FailureReason{FailureKind::ReadOnlyFile});
    // The reason given to the constructor comes first and added ones follow in call order, one per
    // line; Message stays without them.
    error.AddReason(FailureReason{}); // nothing to tell: not added
    error.AddReason(FailureReason::FromErrno(EROFS));
    EXPECT_EQ(error.Message(), QStringLiteral("Unable to write to /x/ZVRK.ini"));
    EXPECT_EQ(error.FullMessage(),
        QString::fromUtf8("Unable to write to /x/ZVRK.ini\nSoubor je jen pro čtení.\n"
                          "Systém souborů je připojen jen pro čtení."));
}

TEST(FailureReason, AWriteTheDiskRefusesCarriesTheSystemsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AtomicFileWriter writer(dir.filePath(QStringLiteral("ZVRK.ini")));
    ASSERT_TRUE(writer.Open());
    try {
        // The limit is scoped to the try block, so it is destroyed before the handler below runs
        // its checks.
        const FileSizeLimit full(4);
        writer.Commit(QByteArray(64, 'x'));
        ADD_FAILURE() << "the write went through";
    } catch (const PlatformError& error) {
        // ASSERT, because the next lines index the first element.
        ASSERT_EQ(error.Reasons().size(), 1);
        EXPECT_EQ(error.Reasons()[0].Kind, FailureKind::System);
        // The errno is kept as it came: EFBIG from a write stays a System reason and does not
        // become FileTooLarge, which tells of a file that was not read.
        EXPECT_EQ(error.Reasons()[0].SystemError, EFBIG);
    }
    // Hidden is needed because the temporary names start with a dot. A count of 0 also shows that
    // ZVRK.ini itself was not created.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0) << "no temporary file is left";
}

} // namespace
