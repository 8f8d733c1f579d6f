// Path and quoting rules of resource-script lines.
#include "media/ResourceScriptText.h"

#include "media/FileNameBytes.h"

#include <QDir>

#include <sys/stat.h>

QString ScriptPath(const QString& path)
{
    // Looked up by its bytes: the name may not be UTF-8 (FileNameBytes).
    struct stat status;
    if (path.isEmpty() || stat(FileNameToBytes(path).constData(), &status) != 0)
        return QString();
    return QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
}

QString QuotedScriptString(const QString& text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('"');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            quoted += c;
            quoted += text.at(++i);
        } else if (c == QLatin1Char('"')) {
            quoted += QLatin1String("\"\"");
        } else if (c.isSurrogate() || c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph) {
            // A surrogate on its own is a byte of a file name that is not
            // UTF-8 (or a broken text); it has no character to write.
            quoted += QLatin1Char('?');
        } else {
            quoted += c;
        }
    }
    quoted += QLatin1Char('"');
    return quoted;
}
