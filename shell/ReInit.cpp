// Unit ReInit (the forms read again in another language).
// The interface language: its source, its forms and Qt's translation.
#include "shell/ReInit.h"

#include "shell/LanguageTable.h"
#include "shell/QtTranslations.h"

#include "platform/FormDefinitionReader.h"

#include <QCoreApplication>
#include <QObject>
#include <QTranslator>

namespace {

QString FormClass(const QObject& form)
{
    return QString::fromLatin1(form.metaObject()->className());
}

} // namespace

InterfaceLanguage::InterfaceLanguage() = default;

InterfaceLanguage::~InterfaceLanguage()
{
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
}

void InterfaceLanguage::AddForm(QObject& form)
{
    forms_.append(&form);
    if (!source_.IsBuiltIn()) {
        const ResourceSource builtIn;
        ReadFormDefinition(form, builtIn.FormSection(FormClass(form)), builtIn.Name(), bounds_);
    }
    RereadForm(form);
}

bool InterfaceLanguage::Use(int index, const QString& programPath)
{
    if (index < 0 || index >= static_cast<int>(Languages.size()))
        return false;
    if (index == BuiltInLanguageIndex)
        source_.UseBuiltIn();
    else if (!OpenLanguageModule(Languages[index].Locale, programPath))
        return false;
    // Qt's dialogs and key names follow before the forms are re-read, so the
    // menus' shortcut texts come out in the new language's words. A missing
    // Qt translation leaves them English; the game's own texts still switch.
    UseQtTranslation(Languages[index].Language);
    return true;
}

bool InterfaceLanguage::RereadForm(QObject& form) const
{
    const QString formClass = FormClass(form);
    if (!source_.HasFormSection(formClass))
        return false;
    ReadFormDefinition(form, source_.FormSection(formClass), source_.Name(), bounds_);
    return true;
}

void InterfaceLanguage::RereadAllForms() const
{
    // A copy: reading a form runs no code that adds one, but a destroyed form
    // must not be reached.
    const QList<QPointer<QObject>> forms = forms_;
    for (const QPointer<QObject>& form : forms)
        if (form)
            RereadForm(*form);
}

bool InterfaceLanguage::OpenLanguageModule(int locale, const QString& programPath)
{
    const QString abbreviation = LanguageAbbreviation(locale);
    if (abbreviation.isEmpty())
        return false;
    return source_.UseModule(LanguageModulePath(programPath, abbreviation))
        || source_.UseModule(LanguageModulePath(programPath, abbreviation.left(2)));
}

bool InterfaceLanguage::UseQtTranslation(QLocale::Language language)
{
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    const QString file = QtTranslationFile(language);
    if (file.isEmpty())
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file))
        return false;
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    return true;
}

int StartupLanguageIndex(int storedIndex, int itemCount, int primaryLanguage)
{
    if (storedIndex >= 0 && storedIndex < itemCount)
        return storedIndex;
    constexpr int czech = 5, slovak = 27;
    return primaryLanguage == czech || primaryLanguage == slovak ? BuiltInLanguageIndex : EnglishLanguageIndex;
}

int SystemPrimaryLanguage()
{
    return PrimaryLanguageId(QLocale::system().language());
}

int PrimaryLanguageId(QLocale::Language language)
{
    switch (language) {
    case QLocale::Czech:
        return 5;
    case QLocale::Slovak:
        return 27;
    case QLocale::German:
        return 7;
    default:
        return 9;
    }
}

QString LanguageAbbreviation(int locale)
{
    for (const LanguageEntry& language : Languages)
        if (language.Locale == locale)
            return QLatin1String(language.Abbreviation);
    return QString();
}

QString LanguageModulePath(const QString& programPath, const QString& abbreviation)
{
    // Only the file name is searched for the dot: a dot in a folder's name
    // must not cut the path.
    const int nameStart = programPath.lastIndexOf(QLatin1Char('/')) + 1;
    const int dot = programPath.lastIndexOf(QLatin1Char('.'));
    if (dot > nameStart)
        return programPath.left(dot + 1) + abbreviation;
    return programPath + QLatin1Char('.') + abbreviation;
}
