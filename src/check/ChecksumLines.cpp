/*
 * Turns a checksum list's text into entries to verify. The text is cut into views one line at a
 * time, and a reader tries each line as tagged first, then as untagged. The reader remembers which
 * untagged form the list uses, so a single reader must see the lines in order. Lines it rejects
 * are searched as free text, and the algorithms are resolved once, after the last line.
 */
#include "ChecksumLines.h"

#include <string_view>

namespace {

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Returns line.size() when only blanks are left, so a caller must check the result before indexing
// with it.
qsizetype SkipBlanks(QByteArrayView line, qsizetype at)
{
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    return at;
}

// GNU's escaped name read; nothing for an escape it does not write (or a backslash at the end).
std::optional<QByteArray> Unescaped(QByteArrayView name)
{
    QByteArray result;
    result.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] != '\\') {
            result += name[i];
            continue;
        }
        // Moves onto the character after the backslash; the loop's own increment then passes the
        // pair.
        if (++i == name.size())
            return std::nullopt;
        switch (name[i]) {
        case '\\':
            result += '\\';
            break;
        case 'n':
            result += '\n';
            break;
        case 'r':
            result += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return result;
}

// The name read, the line's own bytes (not copied) unless it is escaped.
std::optional<QByteArray> NameOf(QByteArrayView name, bool escaped)
{
    if (escaped)
        return Unescaped(name);
    // The array has no terminating NUL at the name's end, so its readers must go by size().
    return QByteArray::fromRawData(name.data(), name.size());
}

// The table's algorithm whose tag the line shows at `at`, followed by "(" or " (", the width its
// values have, and where its name begins.
struct TTag
{
    TDigestAlgorithm algorithm;
    quint64 bits;
    qsizetype nameStart;
};

std::optional<TTag> TagAt(QByteArrayView line, qsizetype at)
{
    // The tag stops at the first space or "(", so "SHA256 (f)" and "SHA256(f)" both look up
    // "SHA256".
    qsizetype end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '(')
        ++end;
    const TTagMeaning meaning = MeaningOfTag(line.sliced(at, end - at));
    if (!meaning.algorithm)
        return std::nullopt;
    // Only one space is passed: with two, the next test meets a space instead of "(" and the line
    // is not tagged.
    if (end < line.size() && line[end] == ' ')
        ++end;
    if (end >= line.size() || line[end] != '(')
        return std::nullopt;
    return TTag {*meaning.algorithm, meaning.bits, end + 1};
}

bool IsValueOfWidth(QByteArrayView value, quint64 bits)
{
    if (quint64(value.size()) * 4 != bits)
        return false;
    for (const char c : value) {
        if (!IsHexDigit(c))
            return false;
    }
    return true;
}

// "TAG (NAME) = VALUE" from `at` on; nothing when the line is not in that form.
std::optional<TChecksumLine> TaggedLine(QByteArrayView line, qsizetype at, bool escaped)
{
    const std::optional<TTag> tag = TagAt(line, at);
    if (!tag)
        return std::nullopt;
    // A value of hexadecimal digits holds no ")", so the last one closes the name: "(a (1).txt)"
    // gives "a (1).txt".
    const qsizetype closing = line.lastIndexOf(')');
    // With no ")" at all, closing is -1 and stops here, before it could make a negative length for
    // the name's slice.
    if (closing < tag->nameStart)
        return std::nullopt;
    qsizetype equals = SkipBlanks(line, closing + 1);
    if (equals >= line.size() || line[equals] != '=')
        return std::nullopt;
    // The value runs to the end of the line, so a trailing blank is taken into it and makes the
    // line fail.
    const QByteArrayView value = line.sliced(SkipBlanks(line, equals + 1));
    if (!IsValueOfWidth(value, tag->bits))
        return std::nullopt;
    std::optional<QByteArray> name
        = NameOf(line.sliced(tag->nameStart, closing - tag->nameStart), escaped);
    if (!name)
        return std::nullopt;
    return TChecksumLine {tag->algorithm, tag->bits, value, std::move(*name)};
}

} // namespace

std::optional<QByteArrayView> NextChecksumListLine(QByteArrayView text, qsizetype& at)
{
    if (at >= text.size())
        return std::nullopt;
    qsizetype end = text.indexOf('\n', at);
    // Taken before end is replaced, so that a last line without LF moves `at` to the text's size
    // and not past it. For "a\r\nb" the calls give "a" with `at` 3, then "b" with `at` 4.
    const qsizetype next = end < 0 ? text.size() : end + 1;
    if (end < 0)
        end = text.size();
    QByteArrayView line = text.sliced(at, end - at);
    if (line.endsWith('\r'))
        line.chop(1);
    at = next;
    return line;
}

std::vector<QByteArrayView> ChecksumListLines(QByteArrayView text)
{
    std::vector<QByteArrayView> lines;
    qsizetype at = 0;
    // An empty line is still an engaged optional, so only the end of the text stops the loop.
    while (const std::optional<QByteArrayView> line = NextChecksumListLine(text, at))
        lines.push_back(*line);
    return lines;
}

bool IsCountedLine(QByteArrayView line)
{
    // Only a "#" in the very first byte makes a comment; after a blank the line is counted.
    return !line.isEmpty() && !line.startsWith('#');
}

std::optional<TChecksumLine> TChecksumLineReader::Read(QByteArrayView line)
{
    qsizetype at = SkipBlanks(line, 0);
    const bool escaped = at < line.size() && line[at] == '\\';
    if (escaped)
        ++at;
    if (std::optional<TChecksumLine> tagged = TaggedLine(line, at, escaped))
        return tagged;
    qsizetype end = at;
    while (end < line.size() && IsHexDigit(line[end]))
        ++end;
    const auto bits = quint64(end - at) * 4;
    if (!IsBareDigestWidth(bits) || end >= line.size() || !IsBlank(line[end]))
        return std::nullopt;
    qsizetype nameStart = end + 1;
    const qsizetype rest = line.size() - nameStart;
    if (rest == 0)
        return std::nullopt;
    // A single remaining character is the name itself, even "*" or a space, because a marker would
    // leave no name after it.
    if (rest == 1 || (line[nameStart] != ' ' && line[nameStart] != '*')) {
        // After a first line "VALUE  f" the list is Marked and "VALUE g" is refused here. After a
        // first line "VALUE f" it is Reversed, and "VALUE *g" passes both branches with nameStart
        // unmoved, giving the name "*g".
        if (form_ == TUntaggedForm::Marked)
            return std::nullopt;
        form_ = TUntaggedForm::Reversed;
    } else if (form_ != TUntaggedForm::Reversed) {
        form_ = TUntaggedForm::Marked;
        ++nameStart;
    }
    std::optional<QByteArray> name = NameOf(line.sliced(nameStart), escaped);
    if (!name)
        return std::nullopt;
    return TChecksumLine {std::nullopt, bits, line.sliced(at, end - at), std::move(*name)};
}

void AppendChecksumLine(digestListArray& entries, const TChecksumLine& line)
{
    entries.Append(line.value, line.name, line.bits, line.algorithm, line.algorithm.has_value(),
        TNameForm::AsWritten);
}

digestListArray VerificationEntries(QByteArrayView text, TNameEncoding encoding,
    const TListFacts& facts, const std::function<void()>& letMessagesRun)
{
    const TAWKStr matcher(
        encoding == TNameEncoding::Utf8 ? TMatchedText::Utf8 : TMatchedText::ShiftJis);
    // A .sfv list ("NAME CRC") is read by its own layout; coreutils reads no such list.
    const TextLines layoutLines = TextLines::FromBytes(text.toByteArray());
    if (!layoutLines.isEmpty() && IsSfvText(layoutLines, facts)) {
        return ParseDigestLinesAs(
            TDigestListLayout::Sfv, layoutLines, matcher, letMessagesRun, facts);
    }
    digestListArray entries;
    TChecksumLineReader reader;
    qsizetype at = 0;
    while (const std::optional<QByteArrayView> line = NextChecksumListLine(text, at)) {
        if (const std::optional<TChecksumLine> read = reader.Read(*line))
            AppendChecksumLine(entries, *read);
        else
            AppendFreeTextEntries(entries, *line, matcher);
        // Calling an empty std::function throws, and the header's default argument is an empty
        // one.
        if (letMessagesRun)
            letMessagesRun();
    }
    // Untagged rows carry only a width until now, so this has to follow the loop that gathers
    // them.
    ResolveAlgorithms(entries, facts);
    entries.Squeeze();
    return entries;
}
