// Loads and swaps the translator that gives Qt's own texts in the player's language.
#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// The one translator in use; it belongs to the application object, so it
// goes away with it.
QPointer<QTranslator>& CurrentTranslator()
{
    static QPointer<QTranslator> current;
    return current;
}

} // namespace

QString QtTranslationFile(QLocale::Language language)
{
    if (language == QLocale::English)
        return {};
    const QString code = QLocale(language).name().section(QLatin1Char('_'), 0, 0);
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") + code
        + QStringLiteral(".qm");
}

bool UseQtTranslations(QLocale::Language language)
{
    QPointer<QTranslator>& current = CurrentTranslator();
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
    }
    const QString file = QtTranslationFile(language);
    if (file.isEmpty())
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    current = translator;
    return true;
}
