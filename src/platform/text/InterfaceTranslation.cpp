#include "InterfaceTranslation.h"

#include "platform/base/Exception.h"
#include "platform/base/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <mutex>
#include <optional>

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
    // The language `toolkit` was loaded for: Qt's translation is read from its file only once an
    // application could show Qt's texts (the command line never does).
    std::optional<QString> toolkitLanguage;
    // Without an application the program's translation is read at its first use, so a command
    // line that prints no message never reads it; `reading` guards that first use, which may
    // come from a worker thread's error.
    bool programLoaded = true;
    std::mutex reading;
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
    SetExceptionTextTranslation(TranslatedExceptionText);
    const bool source = code == SourceLanguage;
    if (QCoreApplication::instance() == nullptr && !source) {
        translators.programLoaded = false;
        return true;
    }
    // An empty translator translates nothing: loading one that fails leaves it empty.
    const bool loaded = source ? translators.program.load(QString())
                               : LoadProgramTranslation(translators.program, code);
    translators.programLoaded = true;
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
    const TInterfaceTranslators& translators = Translators();
    return translators.toolkitLanguage == translators.language && !translators.toolkit.isEmpty();
}

void UseInterfaceLanguageInApplication()
{
    if (QCoreApplication::instance() == nullptr)
        return;
    TInterfaceTranslators& translators = Translators();
    if (translators.toolkitLanguage != translators.language) {
        if (!translators.toolkit.load(QStringLiteral("qtbase_") + translators.language,
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            (void)translators.toolkit.load(QString());
        translators.toolkitLanguage = translators.language;
    }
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
    TInterfaceTranslators& translators = Translators();
    const std::lock_guard<std::mutex> lock(translators.reading);
    if (!translators.programLoaded) {
        if (translators.language == SourceLanguage)
            (void)translators.program.load(QString());
        else
            (void)LoadProgramTranslation(translators.program, translators.language);
        translators.programLoaded = true;
    }
    const QString translated = translators.program.translate(context, source);
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}
