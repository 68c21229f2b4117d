/*
 * Quotes a file name for a message in shell syntax. A first pass over the bytes finds out whether
 * any is special or has to be escaped, which decides between the bare name, double quotes and
 * single quotes. The single-quoted form is then built byte by byte, switching in and out of $'...'
 * pieces for the escaped bytes.
 */
#include "MessageQuoting.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <cstring>
#include <langinfo.h>

namespace {

// Characters the shell would read as more than themselves anywhere in a word.
constexpr QByteArrayView ShellSpecial(" \"$&'()*:;<=>?[\\]^`|!");

bool IsControl(uint8_t byte)
{
    return byte < 0x20 || byte == 0x7F;
}

// Whether the byte cannot be shown as it is.
bool NeedsEscape(uint8_t byte, bool showHighBytes)
{
    return IsControl(byte) || (byte >= 0x80 && !showHighBytes);
}

void AppendEscape(QByteArray& out, uint8_t byte)
{
    switch (byte) {
    case '\a':
        out += "\\a";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\v':
        out += "\\v";
        return;
    default:
        out += '\\';
        // Three octal digits, from the top two bits down: 0x1B gives 0, 3, 3 and so \033.
        out += char('0' + (byte >> 6));
        out += char('0' + ((byte >> 3) & 7));
        out += char('0' + (byte & 7));
    }
}

} // namespace

QByteArray QuotedForMessage(QByteArrayView name, bool utf8Locale)
{
    // One invalid sequence makes every high byte of the name an escape, not just the bad ones.
    const bool showHighBytes = utf8Locale && IsValidUtf8(name);
    // An empty name needs quotes to be visible at all; "~" and "#" matter only at the start of a
    // word.
    bool special = name.isEmpty() || name.startsWith('~') || name.startsWith('#');
    bool escapes = false;
    for (const char c : name) {
        const auto byte = uint8_t(c);
        escapes = escapes || NeedsEscape(byte, showHighBytes);
        special = special || (byte < 0x80 && ShellSpecial.contains(c));
    }
    if (!special && !escapes)
        return name.toByteArray();
    const bool singleQuote = name.contains('\'');
    const bool doubleQuotable = singleQuote && !escapes
        && std::none_of(name.begin(), name.end(),
            [](char c) { return c == '"' || c == '$' || c == '`' || c == '\\' || c == '!'; });
    if (doubleQuotable)
        return '"' + name.toByteArray() + '"';
    // A name of a, line feed, b becomes 'a'$'\n''b': the quote closes, the $'...' piece opens,
    // then it closes and a plain quote opens again.
    QByteArray out("'");
    bool inEscape = false;
    for (const char c : name) {
        const auto byte = uint8_t(c);
        if (NeedsEscape(byte, showHighBytes)) {
            if (!inEscape)
                out += "'$'";
            AppendEscape(out, byte);
            inEscape = true;
            continue;
        }
        if (inEscape)
            out += "''";
        inEscape = false;
        // A single quote cannot stand inside single quotes, so the quoting ends, an escaped quote
        // follows and the quoting resumes.
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    // This closes whichever piece is open, a plain one or a $'...' one.
    out += '\'';
    return out;
}

bool Utf8Locale()
{
    // The answer depends on the locale the process has set; until setlocale is called, that is the
    // "C" locale.
    const char* codeset = ::nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}
