// Formats milliseconds as a time of day without touching QTime's 24-hour limits.
#include "game/PlayTimeFormat.h"

QChar TimeSeparator(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    int i = 0;
    // Skips the hour letters: "HH:mm" stops at index 2, on the colon.
    while (i < format.size() && (format[i] == u'h' || format[i] == u'H'))
        ++i;
    // A format that opens with anything but an hour, such as "AP h:mm", leaves i at 0 and gets the
    // colon; a quote would only open literal text.
    if (i > 0 && i < format.size() && !format[i].isLetterOrNumber() && !format[i].isSpace() && format[i] != u'\'')
        return format[i];
    return u':';
}

QString FormatPlayTime(std::int32_t ms, QChar separator)
{
    constexpr std::uint32_t msPerDay = 86'400'000;
    // Unsigned before the remainder, or a negative input would give negative parts: -1 becomes
    // 4294967295, then 61367295, shown as 17:02:47.
    const std::uint32_t t = static_cast<std::uint32_t>(ms) % msPerDay;
    const std::uint32_t hours = t / 3'600'000;
    const std::uint32_t minutes = (t / 60'000) % 60;
    const std::uint32_t seconds = (t / 1000) % 60;
    return QString::number(hours) + separator + QString::number(minutes).rightJustified(2, u'0') + separator
        + QString::number(seconds).rightJustified(2, u'0');
}

QString FormatPlayTime(std::int32_t ms)
{
    return FormatPlayTime(ms, TimeSeparator(QLocale()));
}

QString FormatRecordTime(std::uint32_t ms, const QLocale& locale)
{
    const QChar separator = TimeSeparator(locale);
    // No day remainder here: 90,000,000 ms gives 25 hours, where FormatPlayTime gives 1.
    const std::uint32_t hours = ms / 3'600'000;
    const std::uint32_t minutes = (ms / 60'000) % 60;
    const std::uint32_t seconds = (ms / 1000) % 60;
    // Without the padding to three digits, 12 ms would read as 120.
    return QString::number(hours) + separator + QString::number(minutes).rightJustified(2, u'0') + separator
        + QString::number(seconds).rightJustified(2, u'0') + locale.decimalPoint()
        + QString::number(ms % 1000).rightJustified(3, u'0');
}
