// Path and quoting rules of resource-script lines.
#include "media/ResourceScriptText.h"

#include <QDir>
#include <QFileInfo>

QString ScriptPath(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    return QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
}

QString QuotedScriptString(const QString& text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted += QLatin1String("\"\"");
        else if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
                 || c.category() == QChar::Separator_Paragraph)
            quoted += QLatin1Char('?');
        else
            quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted;
}
