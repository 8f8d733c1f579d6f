// How much larger than its classic layout, made for an 11-pixel font, a fixed
// dialog must be to hold the desktop's font.
#pragma once

class QFont;

// s = max(1, floor(4 * h(font) / h(font's family at 11 px)) / 4), h being the
// line height: steps of a quarter, so a font only a little larger than the
// layout's keeps it. The dialogs scale only from LargeLayoutScale on; below
// that they keep their classic pixels.
double LayoutScale(const QFont& desktopFont);
inline constexpr double LargeLayoutScale = 1.25;
inline constexpr int LayoutFontPixels = 11;
