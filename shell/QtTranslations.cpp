// The file of Qt's own texts in a language.
#include "shell/QtTranslations.h"

#include <QLibraryInfo>

QString QtTranslationFile(QLocale::Language language)
{
    if (language == QLocale::English)
        return {};
    const QString code = QLocale(language).name().section(QLatin1Char('_'), 0, 0);
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") + code
        + QStringLiteral(".qm");
}
