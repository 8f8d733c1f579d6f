// The scale of a fixed layout for the desktop's font.
#include "settings/widgets/LayoutScale.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

// Measures the font against a copy of itself at the layout's pixel size, so only size, not family,
// drives the ratio.
double LayoutScale(const QFont& desktopFont)
{
    QFont layoutFont = desktopFont;
    layoutFont.setPixelSize(LayoutFontPixels);
    const int layoutHeight = QFontMetrics(layoutFont).height();
    if (layoutHeight <= 0)
        return 1.0;
    // Rounds down: line heights 17 over 13 give 5.23, so 5 quarters; 16 over 13 give 4.
    const int quarters = static_cast<int>(std::floor(4.0 * QFontMetrics(desktopFont).height() / layoutHeight));
    return std::max(1.0, quarters / 4.0);
}
