// A held key's repeats, marked by Qt or not.
#include "shell/widgets/KeyRepeats.h"

#include <QKeyEvent>

void KeyRepeats::Note(const QKeyEvent& key)
{
    if (key.type() == QEvent::KeyRelease) {
        releasedKey_ = key.key();
        releasedAt_ = key.timestamp();
    }
}

bool KeyRepeats::IsRepeat(const QKeyEvent& press) const
{
    if (press.isAutoRepeat())
        return true;
    return releasedAt_ != 0 && press.key() == releasedKey_ && press.timestamp() == releasedAt_;
}
