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

TEST(FailureReason, EachFailureAPlayerCanActOnHasItsOwnSentence)
{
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
    EXPECT_TRUE(ReasonText(FailureReason{}).isEmpty());
}

TEST(FailureReason, TheTextsComeFromTheLanguageInUse)
{
    SetReasonTexts([](int id) { return QStringLiteral("text %1").arg(id); });
    EXPECT_EQ(ReasonText(FailureReason::FromErrno(ENOSPC)), QStringLiteral("text 65423"));
    SetReasonTexts({});
    EXPECT_EQ(ReasonText(FailureReason::FromErrno(ENOSPC)), QString::fromUtf8("Na disku není dost místa."));
}

TEST(FailureReason, TheErrorBoxShowsTheReasonsAfterTheMessage)
{
    PlatformError error(QStringLiteral("Unable to write to /x/ZVRK.ini"), FailureReason{FailureKind::ReadOnlyFile});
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
        const FileSizeLimit full(4);
        writer.Commit(QByteArray(64, 'x'));
        ADD_FAILURE() << "the write went through";
    } catch (const PlatformError& error) {
        ASSERT_EQ(error.Reasons().size(), 1);
        EXPECT_EQ(error.Reasons()[0].Kind, FailureKind::System);
        EXPECT_EQ(error.Reasons()[0].SystemError, EFBIG);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0) << "no temporary file is left";
}

} // namespace
