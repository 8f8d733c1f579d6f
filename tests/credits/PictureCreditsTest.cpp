// Every picture embedded in the program has one row in CREDITS.md naming its source, author,
// licence and its actual size, and the table names no picture the program lacks.
#include "media/PictureCredits.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>

namespace {

QString ReadCredits()
{
    QFile file(QStringLiteral(MIRVALA_TEST_SOURCE_DIR "/CREDITS.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The table's cells by resource name: the row "| ZVRK0000 | subject | … | size |".
std::multimap<QString, QStringList> PictureRows(const QString& credits)
{
    std::multimap<QString, QStringList> rows;
    static const QRegularExpression rowStart(QStringLiteral("^\\| (ZVRK\\d{4}) \\|"));
    for (const QString& line : credits.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = rowStart.match(line);
        if (!match.hasMatch())
            continue;
        QStringList cells = line.split(QStringLiteral(" | "));
        cells.first().remove(0, 2);
        cells.last().chop(2);
        rows.emplace(match.captured(1), cells);
    }
    return rows;
}

QStringList EmbeddedPictures()
{
    return QDir(QStringLiteral(":/JPEG")).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(PictureCreditsTest, EveryEmbeddedPictureHasOneCompleteRow)
{
    const QString credits = ReadCredits();
    ASSERT_FALSE(credits.isEmpty());
    const auto rows = PictureRows(credits);
    const QStringList pictures = EmbeddedPictures();
    ASSERT_EQ(pictures.size(), 60);

    for (const QString& name : pictures) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(rows.count(name), 1u);
        const QStringList cells = rows.find(name)->second;
        // Resource, subject, package (version), file, author, licence, size.
        ASSERT_EQ(cells.size(), 7) << cells.join(QLatin1Char('|')).toStdString();
        for (const QString& cell : cells)
            EXPECT_FALSE(cell.trimmed().isEmpty());

        QImageReader reader(QStringLiteral(":/JPEG/") + name);
        const QSize size = reader.size();
        ASSERT_TRUE(size.isValid()) << reader.errorString().toStdString();
        EXPECT_EQ(cells.at(6), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toLatin1().constData())
            << "the size in the credits is not the embedded picture's";
    }
}

TEST(PictureCreditsTest, TheTableNamesOnlyEmbeddedPictures)
{
    const auto rows = PictureRows(ReadCredits());
    const QStringList pictures = EmbeddedPictures();
    for (const auto& [name, cells] : rows) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(pictures.contains(name));
    }
}

TEST(PictureCreditsTest, TheProgramNamesEachPictureAsTheCreditsDo)
{
    // What the statistics window shows under a map: the program's own copy
    // of the table, compared with CREDITS.md's row.
    const auto rows = PictureRows(ReadCredits());
    for (const QString& name : EmbeddedPictures()) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<PictureCredit> credit = EmbeddedPictureCredit(name);
        ASSERT_TRUE(credit);
        ASSERT_EQ(rows.count(name), 1u);
        const QStringList cells = rows.find(name)->second;
        EXPECT_EQ(credit->Title, cells.at(1));
        EXPECT_EQ(credit->Author, cells.at(4));
        EXPECT_EQ(credit->Licence, cells.at(5));
    }
    EXPECT_FALSE(EmbeddedPictureCredit(QStringLiteral("holiday.jpg")));
    EXPECT_FALSE(EmbeddedPictureCredit(QStringLiteral("ZVRK0060")));
}
