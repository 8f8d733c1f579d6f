// The program's colours are 32-bit values in the Windows order 0x00BBGGRR
// (blue in the high byte); these helpers convert them to and from Qt's colours.
#pragma once

#include <QColor>
#include <QRgb>

#include <cstdint>

using WinColor = std::uint32_t;

// The colours run from 0x000000 to 0xFFFFFF. A value above (a settings file
// may hold one, and it is kept as read) is painted clamped to that range: as
// white.
constexpr WinColor ClampedWinColor(WinColor color)
{
    return color > 0xFFFFFFu ? 0xFFFFFFu : color;
}

constexpr QRgb WinColorToRgb(WinColor color)
{
    color = ClampedWinColor(color);
    return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

constexpr WinColor RgbToWinColor(QRgb rgb)
{
    return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

inline QColor WinColorToQColor(WinColor color)
{
    return QColor::fromRgb(WinColorToRgb(color));
}

// An invalid QColor reads as black, like an unset colour value.
inline WinColor QColorToWinColor(const QColor& color)
{
    return color.isValid() ? RgbToWinColor(color.rgb()) : 0u;
}
