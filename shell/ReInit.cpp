// Language modules and the re-reading of every registered form.
#include "shell/ReInit.h"

#include "shell/LanguageTable.h"

#include "platform/FormDefinitionReader.h"
#include "platform/ResourceSource.h"

#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>

namespace {

QList<QPointer<QObject>>& Forms()
{
    static QList<QPointer<QObject>> forms;
    return forms;
}

} // namespace

void RegisterForm(QObject* form)
{
    Forms().append(form);
}

void UnregisterForm(QObject* form)
{
    Forms().removeAll(form);
}

bool RereadForm(QObject& form)
{
    const QString formClass = QString::fromLatin1(form.metaObject()->className());
    ResourceSource& source = ResourceSource::Current();
    if (!source.HasFormSection(formClass))
        return false;
    ReadFormDefinition(form, source.FormSection(formClass));
    return true;
}

void RereadAllForms()
{
    const QList<QPointer<QObject>> forms = Forms();
    for (const QPointer<QObject>& form : forms)
        if (form)
            RereadForm(*form);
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
    switch (QLocale::system().language()) {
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

bool OpenLanguageModule(int locale, const QString& programPath)
{
    const QString abbreviation = LanguageAbbreviation(locale);
    if (abbreviation.isEmpty())
        return false;
    ResourceSource& source = ResourceSource::Current();
    return source.UseModule(LanguageModulePath(programPath, abbreviation))
        || source.UseModule(LanguageModulePath(programPath, abbreviation.left(2)));
}
