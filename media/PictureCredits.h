// Who made each embedded picture and under which licence, as CREDITS.md
// gives it: read from the table the pictures are made from
// (scripts/pictures.tsv), which the program carries as a resource.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct PictureCredit {
    QString Title; // the picture's subject
    QString Author;
    QString Licence;
};

// The credit of embedded picture `name` ("ZVRK0017"); nothing for another name.
std::optional<PictureCredit> EmbeddedPictureCredit(const QString& name);
// The same from the table's own bytes (tests hand in a table).
std::optional<PictureCredit> PictureCreditIn(const QByteArray& table, const QString& name);
