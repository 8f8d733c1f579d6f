// Language modules: which module a language item loads, and re-reading every
// open form in place from the current resource source.
#pragma once

#include <QString>

class QObject;

// Forms that follow the language register themselves when created, in
// creation order, and leave when destroyed.
void RegisterForm(QObject* form);
void UnregisterForm(QObject* form);

// Reads the form's definition (the section named after its class) from the
// current resource source. False when the source has no definition for it;
// raises PlatformError when the definition does not fit the form.
bool RereadForm(QObject& form);
// Re-reads every registered form, in creation order.
void RereadAllForms();

// The language item to apply at start: the stored index when it names an
// item, otherwise Czech (0) for a Czech or Slovak system, English (1) elsewhere.
int StartupLanguageIndex(int storedIndex, int itemCount, int primaryLanguage);
// Primary language identifier of the user's locale: 5 Czech, 27 Slovak,
// 7 German, 9 English (also when the locale names none of these).
int SystemPrimaryLanguage();

// Three-letter abbreviation of a locale's language ("CSY", "ENU", "DEU");
// empty for a locale the program does not know.
QString LanguageAbbreviation(int locale);
// The module file beside the program: the program's path with its extension
// replaced by the abbreviation, or the abbreviation appended when the file
// name has no extension.
QString LanguageModulePath(const QString& programPath, const QString& abbreviation);
// Makes the module of the locale current: "<program>.ENU", or "<program>.EN"
// when there is none. False, changing nothing, when neither opens.
bool OpenLanguageModule(int locale, const QString& programPath);
