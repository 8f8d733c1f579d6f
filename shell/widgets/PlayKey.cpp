// Which key presses are the play key.
#include "shell/widgets/PlayKey.h"

#include <QKeyEvent>

bool IsPlayKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (key.modifiers() & chords)
        return false;
    return key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}
