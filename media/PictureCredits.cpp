// Reading the pictures' table.
#include "media/PictureCredits.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The table's columns: package, path, long side, crop, subject, author, licence.
constexpr int kSubject = 4;
constexpr int kAuthor = 5;
constexpr int kLicence = 6;

} // namespace

std::optional<PictureCredit> PictureCreditIn(const QByteArray& table, const QString& name)
{
    static const QRegularExpression embedded(QStringLiteral("^ZVRK(\\d{4})$"));
    const QRegularExpressionMatch match = embedded.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    // The rows are in resource order: the picture's number counts the rows.
    int wanted = match.captured(1).toInt();
    for (const QByteArray& line : table.split('\n')) {
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        if (wanted-- > 0)
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() <= kLicence)
            return std::nullopt;
        return PictureCredit{QString::fromUtf8(fields[kSubject]), QString::fromUtf8(fields[kAuthor]),
            QString::fromUtf8(fields[kLicence].trimmed())};
    }
    return std::nullopt;
}

std::optional<PictureCredit> EmbeddedPictureCredit(const QString& name)
{
    QFile table(QStringLiteral(":/credits/pictures.tsv"));
    if (!table.open(QIODevice::ReadOnly))
        return std::nullopt;
    return PictureCreditIn(table.readAll(), name);
}
