// The texts of the score panels and of the completion message, built without
// ever handing a translated text to a printf-style formatter.
#pragma once

#include <QString>

#include <cstdint>

// Hits x 100 / Clicks truncated; 0 before the first counted press.
int HitRate(int hits, int clicks);
// Panel 1: "revealed/total".
QString CellCountText(int revealed, int total);
// Panel 2: "label: rate %".
QString SuccessText(const QString& label, int rate);
// The completion message: the first "%d" of the translated format becomes the
// seconds and "%%" a percent sign; anything else stands as written, so a
// faulty translation can garble its own text but nothing more.
QString FormatWonMessage(const QString& format, std::uint32_t seconds);
