// The drawings' accessible interface: a graphic.
#include "shell/widgets/DrawingAccessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Answers Qt's accessibility queries by class name: two drawing widgets get the graphic role, and
// null for other names lets Qt look further.
QAccessibleInterface* DrawingAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("ReactionMapView") || className == QLatin1String("HistoryPlotView"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

void InstallDrawingAccessible()
{
    // A static's initialiser runs only once, so later calls install no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(&DrawingAccessible);
        return true;
    }();
    (void)installed;
}
