#pragma once

#include <QString>

// The interface's language. Every text a person reads goes through Qt's translation system with
// the Japanese text as its source; the program's translations are built into it as resources
// (":/translations/orvex_<code>.qm"), so an uninstalled build and the package speak alike.

// Makes `code` (InterfaceLanguage.h: "ja", "en", ...) the interface language of this process:
// no program translation for Japanese, whose texts are the sources; for any other language its
// translation, else the English one. The toolkit's own texts (file dialogs, standard buttons,
// text boxes' menus) follow from Qt's translation of that language when it is installed
// (qtbase_<code>.qm), quietly without it, read once there is an application. Installed into the
// application when there is one, and into one made later by UseInterfaceLanguageInApplication.
// Windows made before a change keep the texts they were made with. Returns false when the program's
// translation could not be loaded (never for Japanese); without an application it is read at its
// first use (InterfaceText), and the call returns true.
bool SetInterfaceLanguage(const QString& code);

// SetInterfaceLanguage with the language the environment asks for (InterfaceLanguageCode).
bool SetInterfaceLanguageFromEnvironment();

// The language set last ("ja" until one is set).
QString InterfaceLanguage();

// True when Qt's own translation of the language set last is loaded (only with an application).
bool ToolkitTranslationLoaded();

// Installs the translations of the language set last into the application just made.
void UseInterfaceLanguageInApplication();

// The translation of `source` (UTF-8, marked with QT_TRANSLATE_NOOP) in `context`: the
// application's translation when there is an application, else the program's translation of the
// language set last (the command line runs without one).
QString InterfaceText(const char* context, const char* source);
