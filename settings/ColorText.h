// The colours' texts: the Czech names of the 16 standard colours, and the
// conversions between a colour and the text the colour chooser shows.
#pragma once

#include "platform/WinColor.h"

#include <QString>

#include <array>

// Parallel tables: a colour's Czech name and its value (0x00BBGGRR).
inline constexpr std::array<const char*, 16> ColorNames = {"Akvamarínová", "Černá", "Modrá", "Fuchsiová", "Šedá",
    "Zelená", "Žlutozelená", "Kaštanová", "Námořnická modř", "Olivová", "Fialová", "Červená", "Stříbrná", "Šedozelená",
    "Bílá", "Žlutá"};
inline constexpr std::array<WinColor, 16> ColorValues = {0xFFFF00, 0x000000, 0xFF0000, 0xFF00FF, 0x808080, 0x008000,
    0x00FF00, 0x000080, 0x800000, 0x008080, 0x800080, 0x0000FF, 0xC0C0C0, 0x808000, 0xFFFFFF, 0x00FFFF};

// The order in which the chooser lists the colours: dark to light.
inline constexpr std::array<WinColor, 16> StandardColors = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
    0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// The colour's Czech name when it has one, otherwise "$" and its 32 bits as
// 8 upper-case hexadecimal digits ("$00123456", "$80000005").
QString ColorToText(WinColor color);

// The colour of a name (exact, letter case included) or of a 32-bit number,
// decimal with an optional sign or hexadecimal after "$";
// TextToColor(ColorToText(c)) == c for every c. Any other text raises
// PlatformError "'<text>' is not a valid integer value" (the chooser itself
// only converts the names of its own items).
WinColor TextToColor(const QString& text);
