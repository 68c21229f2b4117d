#include "ToolkitTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool UseJapaneseToolkitTexts()
{
    // Installed once for the whole run; the application keeps a pointer to it.
    static QTranslator translator;
    if (!translator.isEmpty())
        return true;
    if (!translator.load(
            QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}
