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

// The first entry of a LANGUAGE list that is not empty, as a pointer into `list` and its length.
const char* FirstListEntry(const char* list, std::size_t& length)
{
    while (*list == ':')
        ++list;
    length = std::strcspn(list, ":");
    return list;
}

} // namespace

void InterfaceLanguageOfLocale(const char* localeName, char (&code)[4])
{
    SetCode(code, SourceLanguage, 2);
    if (localeName == nullptr)
        return;
    // The language is the letters before the territory, the encoding or the modifier.
    const std::size_t length = std::strcspn(localeName, "_-.@:");
    if (length < 2 || length > 3)
        return; // "", "C", "POSIX", "C.UTF-8": no locale set
    for (std::size_t i = 0; i < length; ++i) {
        if (!IsAsciiLetter(localeName[i]))
            return;
    }
    for (std::size_t i = 0; i < length; ++i)
        code[i] = char(localeName[i] | 0x20);
    code[length] = '\0';
}

void InterfaceLanguageOfEnvironment(const char* (*get)(const char* name), char (&code)[4])
{
    const char* language = get("LANGUAGE");
    if (language != nullptr) {
        std::size_t length = 0;
        const char* first = FirstListEntry(language, length);
        if (length > 0) {
            char entry[64] = {};
            SetCode(code, SourceLanguage, 2);
            if (length >= sizeof entry)
                return;
            std::memcpy(entry, first, length);
            InterfaceLanguageOfLocale(entry, code);
            return;
        }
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
