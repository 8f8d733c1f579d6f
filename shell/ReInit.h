// Unit ReInit (re-initialisation: the forms read again in another language):
// the interface language InterfaceLanguage and the lookup of language modules.
// Language modules: the one object that holds the language in use (its
// resource source, the forms that follow it and Qt's translation) and
// switches them together, and which module a language item loads.
#pragma once

#include "platform/FormDefinitionReader.h"
#include "platform/ResourceSource.h"

#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>

#include <memory>
#include <utility>

class QObject;
class QTranslator;

// The interface language of one program (or one test): where form definitions
// and texts come from, the forms re-read from there on a switch, and the
// translation of Qt's own texts. It needs no widgets: a form is any QObject
// whose properties its definition names. It starts on the built-in Czech
// source with Qt's texts untouched.
class InterfaceLanguage {
public:
    InterfaceLanguage();
    // Removes its Qt translation from the application.
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    // The definitions and texts in use; message boxes read their captions and
    // buttons from it.
    const ResourceSource& Source() const { return source_; }
    QString Text(int id) const { return source_.Text(id); }

    // Builds a form from its definitions and lets it follow every later
    // switch: the built-in definition first, then the module's in use over
    // it, so a form created while a module is current is built exactly as a
    // switch to that module leaves a form that existed before it: what the
    // module lacks keeps the built-in Czech. Raises PlatformError when the
    // module's definition does not fit the form; the form stays registered.
    void AddForm(QObject& form);
    // What the definitions may set, for every form read from now on.
    void SetFormBounds(DefinitionBounds bounds) { bounds_ = std::move(bounds); }

    // Makes language `index` of the language table current: its module, or
    // the built-in source for Czech, and Qt's translation with it; the forms
    // follow with RereadAllForms. False, changing nothing, when the module
    // does not open under either name (programPath is the program's full
    // path, from which the module's name comes). Raises PlatformError, with
    // nothing changed, for a module over the size bound.
    bool Use(int index, const QString& programPath);

    // Reads the form's definition from the source in use. False when the
    // source has none, and the form keeps what it has.
    bool RereadForm(QObject& form) const;
    // Re-reads every form added, in the order they were added; forms destroyed
    // since are skipped. Raises PlatformError at the first definition that
    // does not fit its form; the forms before it, and that form's pairs
    // before the error, stay read.
    void RereadAllForms() const;

    // Makes the module of the locale current: "<program>.ENU", or
    // "<program>.EN" when there is none. False, changing nothing, when neither
    // opens.
    bool OpenLanguageModule(int locale, const QString& programPath);

    // Replaces Qt's translation by the one for language (Debian's
    // qtbase_<code>.qm from Qt's translations folder); English, Qt's own
    // language, uses none. False when the language has no file there; Qt's
    // texts are then English.
    bool UseQtTranslation(QLocale::Language language);

private:
    ResourceSource source_;
    DefinitionBounds bounds_;
    QList<QPointer<QObject>> forms_;
    std::unique_ptr<QTranslator> translator_;
};

// The language item to apply at start: the stored index when it names an
// item, otherwise Czech (0) for a Czech or Slovak system, English (1) elsewhere.
int StartupLanguageIndex(int storedIndex, int itemCount, int primaryLanguage);
// Primary language identifier of a language, the low 10 bits of its locale
// numbers: 5 Czech, 27 Slovak, 7 German, 9 English (also for any other).
int PrimaryLanguageId(QLocale::Language language);
// The primary language identifier of the user's locale.
int SystemPrimaryLanguage();

// Three-letter abbreviation of a locale's language ("CSY", "ENU", "DEU");
// empty for a locale the program does not know.
QString LanguageAbbreviation(int locale);
// The module file beside the program: the program's path with its extension
// replaced by the abbreviation, or the abbreviation appended when the file
// name has no extension.
QString LanguageModulePath(const QString& programPath, const QString& abbreviation);
