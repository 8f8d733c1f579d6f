// Where the main window goes on the desktop.
#include "view/WindowPlacement.h"

#include <algorithm>

// C++ integer division truncates toward zero, the rounding both placements need.
QPoint CentredWindowPosition(const QRect& workArea, const QSize& outerSize)
{
    return QPoint(workArea.left() + (workArea.width() - outerSize.width()) / 2,
        workArea.top() + (workArea.height() - outerSize.height()) / 2);
}

QPoint FirstShowPosition(const QSize& screenSize, const QSize& windowSize)
{
    return QPoint(std::max(0, (screenSize.width() - windowSize.width()) / 2),
        std::max(0, (screenSize.height() - windowSize.height()) / 2));
}
