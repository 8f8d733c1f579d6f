// Where Qt's own texts (standard dialogs, buttons, key names) in the player's
// language are found; the language object loads them.
#pragma once

#include <QLocale>
#include <QString>

// Debian's qtbase_<code>.qm in Qt's translations folder for language; empty
// for English, Qt's own language, which needs none.
QString QtTranslationFile(QLocale::Language language);
