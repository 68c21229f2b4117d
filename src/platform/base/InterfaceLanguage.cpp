#include "InterfaceLanguage.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr char SourceLanguage[] = "ja";

void SetCode(char (&code)[4], const char* text, std::size_t length)
{
    std::memcpy(code, text, length);
    code[length] = '\0';
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether a locale name (its first `length` bytes) begins with a language of two or three letters,
// before the territory, the encoding or the modifier.
bool NamesLanguage(const char* localeName, std::size_t length)
{
    const std::size_t letters = std::strcspn(localeName, "_-.@:");
    if (letters < 2 || letters > 3 || letters > length)
        return false;
    for (std::size_t i = 0; i < letters; ++i) {
        if (!IsAsciiLetter(localeName[i]))
            return false;
    }
    return true;
}

} // namespace

void InterfaceLanguageOfLocale(const char* localeName, char (&code)[4])
{
    SetCode(code, SourceLanguage, 2);
    // "", "C", "POSIX", "C.UTF-8": no locale set.
    if (localeName == nullptr || !NamesLanguage(localeName, std::strlen(localeName)))
        return;
    const std::size_t length = std::strcspn(localeName, "_-.@:");
    for (std::size_t i = 0; i < length; ++i)
        code[i] = char(localeName[i] | 0x20);
    code[length] = '\0';
}

void InterfaceLanguageOfEnvironment(const char* (*get)(const char* name), char (&code)[4])
{
    // The first entry of the LANGUAGE list that names a language; Qt passes over the others.
    for (const char* entry = get("LANGUAGE"); entry != nullptr && *entry != '\0';) {
        const std::size_t length = std::strcspn(entry, ":");
        if (NamesLanguage(entry, length)) {
            InterfaceLanguageOfLocale(entry, code);
            return;
        }
        entry += length;
        if (*entry == ':')
            ++entry;
    }
    const char* const localeVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : localeVariables) {
        const char* value = get(name);
        if (value != nullptr && *value != '\0') {
            InterfaceLanguageOfLocale(value, code);
            return;
        }
    }
    InterfaceLanguageOfLocale(nullptr, code);
}

void InterfaceLanguageCode(char (&code)[4])
{
    InterfaceLanguageOfEnvironment(
        [](const char* name) -> const char* { return std::getenv(name); }, code);
}

bool IsSourceLanguage(const char (&code)[4])
{
    return std::strcmp(code, SourceLanguage) == 0;
}
