#pragma once

// Names for the cases of parameterised tests: readable, and the same on every run, as CTest makes
// them part of its test names.

#include <string>
#include <string_view>

// `text` with every character that a test name cannot hold (anything but ASCII letters, digits
// and '_') replaced by '_'.
inline std::string TestNameFrom(std::string_view text)
{
    std::string name(text);
    for (char& c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
            || (c >= '0' && c <= '9') || c == '_';
        if (!allowed)
            c = '_';
    }
    return name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P that names each case `name(case)`, made fit for
// a test name: NameCasesBy([](const TCase& c) { return std::string(c.typed); }).
template<typename Name> auto NameCasesBy(Name name)
{
    return [name](const auto& info) { return TestNameFrom(name(info.param)); };
}
