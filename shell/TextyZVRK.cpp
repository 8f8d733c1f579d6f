// Unit TextyZVRK ("texty": the program's texts).
// The text catalogue read from the language in use.
#include "shell/TextyZVRK.h"

#include "shell/ReInit.h"

QString TextyZVRK::Text(TextId id)
{
    // Never cached: after a language switch the next use reads the new text.
    return language_.Text(static_cast<int>(id));
}

QString LinkCaption(const QString& address)
{
    QString caption = address;
    for (const char* prefix : {"https://", "http://", "mailto:"}) {
        if (caption.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) {
            caption.remove(0, static_cast<int>(qstrlen(prefix)));
            break;
        }
    }
    if (caption.endsWith(QLatin1Char('/')))
        caption.chop(1);
    return caption;
}
