#pragma once

#include <cstddef>

// The language of the interface, from the environment as Qt reads the user's first interface
// language: the first entry of LANGUAGE (a list separated by ":") that names a language, else the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty. The executable chooses its
// --help with it before any library is loaded, and the parts choose their translation with it, so
// all three agree.

// The language code of a locale name ("en_US.UTF-8" gives "en", "pt-BR" gives "pt"), lower case,
// into `code`; "ja" when the name is empty, "C", "POSIX" or "C.UTF-8" (no locale set: the program's
// own Japanese texts) or holds no language of two or three letters.
void InterfaceLanguageOfLocale(const char* localeName, char (&code)[4]);

// The interface language the environment asks for, as InterfaceLanguageOfLocale gives it; `get`
// reads one variable (getenv, or a table in a test).
void InterfaceLanguageOfEnvironment(const char* (*get)(const char* name), char (&code)[4]);

// The interface language of this process's environment.
void InterfaceLanguageCode(char (&code)[4]);

// True when the code is the program's own language, Japanese, whose texts are the source texts.
bool IsSourceLanguage(const char (&code)[4]);
