#include "InterfaceTranslation.h"

#include "platform/base/Exception.h"
#include "platform/base/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// The translations' resource sits in a static library: naming its initialiser makes the linker
// take it into every program and part that sets a language.
static void InitialiseTranslationsResource()
{
    Q_INIT_RESOURCE(orvex_translations);
}

namespace {

const QString SourceLanguage = QStringLiteral("ja");
// The language of the program's translation used where a language has none of its own.
const QString FallbackLanguage = QStringLiteral("en");

struct TInterfaceTranslators
{
    QString language = SourceLanguage;
    QTranslator program;
    QTranslator toolkit;
};

// Kept for the whole run: the application holds pointers to them.
TInterfaceTranslators& Translators()
{
    static TInterfaceTranslators translators;
    return translators;
}

std::string TranslatedExceptionText(const char* context, const char* source)
{
    return InterfaceText(context, source).toStdString();
}

bool LoadProgramTranslation(QTranslator& translator, const QString& code)
{
    const QString folder = QStringLiteral(":/translations");
    return translator.load(QStringLiteral("orvex_") + code, folder)
        || translator.load(QStringLiteral("orvex_") + FallbackLanguage, folder);
}

} // namespace

bool SetInterfaceLanguage(const QString& code)
{
    static const bool initialised = (InitialiseTranslationsResource(), true);
    (void)initialised;
    TInterfaceTranslators& translators = Translators();
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::removeTranslator(&translators.program);
        QCoreApplication::removeTranslator(&translators.toolkit);
    }
    translators.language = code;
    // An empty translator translates nothing: loading one that fails leaves it empty.
    const bool source = code == SourceLanguage;
    const bool loaded = source ? translators.program.load(QString())
                               : LoadProgramTranslation(translators.program, code);
    if (!translators.toolkit.load(
            QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        (void)translators.toolkit.load(QString());
    SetExceptionTextTranslation(TranslatedExceptionText);
    UseInterfaceLanguageInApplication();
    return source || loaded;
}

bool SetInterfaceLanguageFromEnvironment()
{
    char code[4];
    InterfaceLanguageCode(code);
    return SetInterfaceLanguage(QString::fromLatin1(code));
}

QString InterfaceLanguage()
{
    return Translators().language;
}

bool ToolkitTranslationLoaded()
{
    return !Translators().toolkit.isEmpty();
}

void UseInterfaceLanguageInApplication()
{
    if (QCoreApplication::instance() == nullptr)
        return;
    TInterfaceTranslators& translators = Translators();
    // The program's translation is looked in first: it is installed last.
    for (QTranslator* translator : {&translators.toolkit, &translators.program}) {
        QCoreApplication::removeTranslator(translator);
        if (!translator->isEmpty())
            QCoreApplication::installTranslator(translator);
    }
}

QString InterfaceText(const char* context, const char* source)
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::translate(context, source);
    const QString translated = Translators().program.translate(context, source);
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}
