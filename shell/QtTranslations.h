// Qt's own texts (standard dialogs, buttons, key names) in the player's language.
#pragma once

#include <QLocale>
#include <QString>

// Replaces the Qt translation in use by the one for language: Debian's
// qtbase_<code>.qm from Qt's translations folder. English, Qt's own
// language, uses none. Returns false when the language has no file there;
// Qt's texts are then English.
bool UseQtTranslations(QLocale::Language language);

// The file UseQtTranslations loads for language; empty for English.
QString QtTranslationFile(QLocale::Language language);
