// The play time as the status bar shows it: "h:mm:ss" of the time of day that
// the milliseconds would be, so whole days drop out.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

#include <cstdint>

// The separator between hours and minutes in the locale's short time format,
// a colon when the format gives none.
QChar TimeSeparator(const QLocale& locale);

// Hours without a leading zero, minutes and seconds with two digits, joined
// by the separator; fractions of a second are truncated. The play clock is
// unsigned, so a negative input is its 32-bit pattern read as 2^31 ms or more
// (about 24.8 to 49.7 days), not a time before zero.
QString FormatPlayTime(std::int32_t ms, QChar separator);
// The same with the separator of the default locale.
QString FormatPlayTime(std::int32_t ms);

// A best time, exact to the millisecond as records are ranked: "h:mm:ss" with
// the locale's time separator, its decimal point and three digits
// ("0:01:23,412" in Czech). A best time is a whole play time, so hours count
// on past a day (up to 1193 for the largest 32-bit time).
QString FormatRecordTime(std::uint32_t ms, const QLocale& locale);
