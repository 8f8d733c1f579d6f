// The one scanner of escapes in a text.
#include "text/EscapeScan.h"

QString ReplaceEscapes(const QString& text, QStringView markers, const EscapeMeaning& meaning)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!markers.contains(c)) {
            result += c;
            continue;
        }
        // A marker that ends the text is passed on with a null QChar, so meaning can tell that
        // case apart.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        const std::optional<Escape> escape = meaning(c, next);
        if (!escape) {
            result += c;
            continue;
        }
        result += escape->text;
        // takesNext defaults to true, so a marker at the very end must not step past the text.
        if (escape->takesNext && i + 1 < text.size())
            ++i;
    }
    return result;
}
