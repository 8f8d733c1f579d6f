// Lookup of the program's own resources by type and name, without regard to case.
#include "platform/ProgramResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The entry of dir whose name equals name without regard to case, or empty.
QString FindIgnoringCase(const QString& dir, const QString& name, QDir::Filters filters)
{
    const QStringList entries = QDir(dir).entryList(filters, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir + QLatin1Char('/') + entry;
    }
    return QString();
}

QString ResourcePath(const QString& type, const QString& name)
{
    QString exact = QStringLiteral(":/%1/%2").arg(type, name);
    if (QFileInfo(exact).isFile())
        return exact;
    const QString typeDir = FindIgnoringCase(QStringLiteral(":"), type, QDir::Dirs);
    if (typeDir.isEmpty())
        return QString();
    return FindIgnoringCase(typeDir, name, QDir::Files);
}

} // namespace

QByteArray LoadProgramResource(const QString& type, const QString& name, bool* found)
{
    if (found)
        *found = false;
    // A name with a separator would reach into another type's folder.
    if (type.isEmpty() || name.isEmpty() || type.contains(QLatin1Char('/')) || name.contains(QLatin1Char('/')))
        return QByteArray();
    const QString path = ResourcePath(type, name);
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    if (found)
        *found = true;
    return file.readAll();
}
