// Colour names and numbers in both directions.
#include "settings/ColorText.h"

#include "platform/PlatformError.h"

#include <algorithm>
#include <cctype>

QString ColorToText(WinColor color)
{
    for (std::size_t i = 0; i < ColorValues.size(); ++i)
        if (ColorValues[i] == color)
            return QString::fromUtf8(ColorNames[i]);
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

WinColor TextToColor(const QString& text)
{
    for (std::size_t i = 0; i < ColorNames.size(); ++i)
        if (text == QString::fromUtf8(ColorNames[i]))
            return ColorValues[i];
    // Not the settings file's integer rules on purpose: a colour text is what
    // the chooser shows and the player reads ("$" and hexadecimal, or decimal,
    // nothing else), while the settings file follows the profile conventions
    // ("0x" as well, and a value that does not convert gives the default
    // instead of an error).
    bool ok = false;
    if (text.startsWith(QLatin1Char('$'))) {
        // At most 32 bits, and nothing but hexadecimal digits.
        const QString digits = text.mid(1);
        const auto isHexDigit = [](QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()); };
        if (!digits.isEmpty() && digits.size() <= 8 && std::all_of(digits.begin(), digits.end(), isHexDigit))
            return digits.toUInt(nullptr, 16);
    } else {
        const int value = text.toInt(&ok, 10);
        if (ok)
            return static_cast<WinColor>(value);
    }
    throw PlatformError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}
