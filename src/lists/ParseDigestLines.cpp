#include "ParseDigestLines.h"

#include "platform/base/Exception.h"

#include <cstring>

namespace {

constexpr qsizetype ShortestDigestLength = ShortestDigestHexDigits;

bool isDigestLength(qsizetype length)
{
    return length > 0 && IsDigestWidth(quint64(length) * 4);
}

// Bytes from the 1-based position `position`, at most `count` of them, clipped to the line:
// nothing for a count below 1 or a start past the end.
QByteArrayView viewBytes(QByteArrayView line, qsizetype position, qsizetype count)
{
    const qsizetype start = std::max<qsizetype>(position, 1) - 1;
    if (count <= 0 || start >= line.size())
        return {};
    return line.sliced(start, std::min(count, line.size() - start));
}

// 1-based position of the first `byte`, 0 when there is none.
qsizetype positionOf(QByteArrayView line, char byte)
{
    const void* found = std::memchr(line.data(), byte, static_cast<size_t>(line.size()));
    return found ? static_cast<const char*>(found) - line.data() + 1 : 0;
}

// The md5sum separator: the first " *" when there is one, else the first blank. Its 1-based
// position (0 when the line has no blank) and its length.
struct Separator
{
    qsizetype position;
    qsizetype length;
};

Separator findSeparator(QByteArrayView line)
{
    const qsizetype firstBlank = positionOf(line, ' ');
    for (qsizetype blank = firstBlank; blank != 0;) {
        if (blank < line.size() && line[blank] == '*')
            return {blank, 2};
        const qsizetype next = positionOf(line.sliced(blank), ' ');
        blank = next == 0 ? 0 : blank + next;
    }
    return {firstBlank, 1};
}

// The separator between a tagged name and its value, as coreutils and the BSDs write it.
constexpr QByteArrayView TaggedSeparator(") = ");

// The separator of openssl's "MD5(NAME)= VALUE", which has no blank before the "(".
constexpr QByteArrayView OpensslSeparator(")= ");

// The BSD layout is md5's: every line is read as an MD5 value.
constexpr const TDigestAlgorithmRow& BsdAlgorithm = DigestAlgorithmRow(TDigestAlgorithm::MD5);
constexpr qsizetype BsdDigits = BsdAlgorithm.HexDigits();

// A line that holds ") = " has its name up to the last of them, so that a name may hold ")" and
// "="; openssl's "MD5(NAME)= VALUE" likewise has its name from after "MD5(" up to the last ")= ";
// any other line is read by the first ")" and the first "=".
void appendBsdEntry(digestListArray& entries, QByteArrayView line)
{
    const qsizetype tagged = line.lastIndexOf(TaggedSeparator);
    if (tagged >= 0) {
        entries.Append(viewBytes(line, tagged + TaggedSeparator.size() + 1, BsdDigits),
            viewBytes(line, 6, tagged + 1 - 6), BsdAlgorithm.bits);
        return;
    }
    const qsizetype openssl = line.startsWith("MD5(") ? line.lastIndexOf(OpensslSeparator) : -1;
    if (openssl >= 0) {
        entries.Append(viewBytes(line, openssl + OpensslSeparator.size() + 1, BsdDigits),
            viewBytes(line, 5, openssl + 1 - 5), BsdAlgorithm.bits);
        return;
    }
    const qsizetype closing = positionOf(line, ')');
    const qsizetype equals = positionOf(line, '=');
    entries.Append(
        viewBytes(line, equals + 2, BsdDigits), viewBytes(line, 6, closing - 6), BsdAlgorithm.bits);
}

// GNU's escaped name: \\, \n and \r stand for a backslash, LF and CR, read from left to right;
// any other backslash is itself.
QByteArray unescapedName(QByteArrayView name)
{
    QByteArray result;
    result.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char next = i + 1 < name.size() ? name[i + 1] : '\0';
        if (name[i] == '\\' && (next == '\\' || next == 'n' || next == 'r')) {
            result += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
            ++i;
        } else {
            result += name[i];
        }
    }
    return result;
}

// A line that begins with a backslash is in GNU's escaped form: the rest is an md5sum line whose
// name is escaped (how md5sum writes names holding a line end or a backslash).
void appendMd5sumEntry(digestListArray& entries, QByteArrayView line)
{
    const bool escaped = line.startsWith('\\');
    if (escaped)
        line = line.sliced(1);
    const Separator separator = findSeparator(line);
    const QByteArrayView value = viewBytes(line, 1, separator.position - 1);
    const QByteArrayView name = viewBytes(line, separator.position + separator.length, line.size());
    const auto bits = quint64(value.size()) * 4;
    if (escaped && name.contains('\\'))
        entries.Append(value, unescapedName(name), bits);
    else
        entries.Append(value, name, bits);
}

bool startsWithValue(QByteArrayView line, const TAWKStr& matcher)
{
    const HexRun run = matcher.Match(line);
    return run.position == 1 && isDigestLength(run.length) && line.size() > run.length;
}

// A first line in the escaped form selects the md5sum layout when the rest would. The rest is
// searched in place of the line: a line that begins with a backslash never has a run at its start,
// and the backslash is a single-byte character, so both searches fail alike.
TDigestListLayout chooseLayout(QByteArrayView firstLine, const TAWKStr& matcher)
{
    if (firstLine.startsWith("MD5"))
        return TDigestListLayout::Bsd;
    const QByteArrayView searched = firstLine.startsWith('\\') ? firstLine.sliced(1) : firstLine;
    return startsWithValue(searched, matcher) ? TDigestListLayout::Md5sum
                                              : TDigestListLayout::FreeText;
}

template<typename AppendEntry>
digestListArray entryPerLine(const TextLines& lines, AppendEntry appendEntry)
{
    digestListArray entries;
    entries.ReserveEntries(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        appendEntry(entries, lines[i]);
    entries.Squeeze();
    return entries;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

qsizetype hexDigitsFrom(QByteArrayView line, qsizetype from)
{
    qsizetype end = from;
    while (end < line.size() && isHexDigit(line[end]))
        ++end;
    return end - from;
}

// A free-text line that as a whole is a line of a common list shape gives its name to one of its
// values: where that value starts (0-based; -1 for no such line) and how long it is.
struct NamedLine
{
    qsizetype valueStart = -1;
    qsizetype valueLength = 0;
    QByteArrayView name;
    bool escaped = false; // GNU's escaped form: the name is unescaped as in the md5sum layout
    // What the line's tag says the value is, when the value has that algorithm's width.
    std::optional<TDigestAlgorithm> algorithm {};
};

// The value of a tagged or openssl line: from `start` to the end, hex digits of a digest length.
// It follows a blank, so it is a whole run of the matcher too.
NamedLine nameBeforeValue(QByteArrayView line, qsizetype open, QByteArrayView separator)
{
    const qsizetype closing = line.lastIndexOf(separator);
    if (closing <= open)
        return {};
    const qsizetype start = closing + separator.size();
    const qsizetype length = line.size() - start;
    if (!isDigestLength(length) || hexDigitsFrom(line, start) != length)
        return {};
    return {start, length, line.sliced(open + 1, closing - open - 1)};
}

// The named line with the algorithm its tag names, when its value is as wide as that.
NamedLine readAs(NamedLine named, std::string_view tag)
{
    const std::optional<TDigestAlgorithm> algorithm = DigestAlgorithmOfTag(tag);
    if (algorithm && quint64(named.valueLength) * 4 == DigestAlgorithmRow(*algorithm).bits)
        named.algorithm = algorithm;
    return named;
}

// Whether the line begins with the tag and " (".
bool startsWithTag(QByteArrayView line, std::string_view tag)
{
    const QByteArrayView tagBytes(tag.data(), qsizetype(tag.size()));
    return line.startsWith(tagBytes) && line.sliced(tagBytes.size()).startsWith(" (");
}

// "ALG (NAME) = VALUE", as coreutils' --tag and the BSDs write it; ALG a tag of an algorithm's
// row or a foreign tag. A value as wide as the tag's algorithm is read as that algorithm.
NamedLine taggedLine(QByteArrayView line)
{
    const auto named = [&line](std::string_view tag) {
        return readAs(nameBeforeValue(line, qsizetype(tag.size()) + 1, TaggedSeparator), tag);
    };
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        for (const std::string_view tag : row.tags)
            if (startsWithTag(line, tag))
                return named(tag);
    for (const std::string_view tag : ForeignDigestTags)
        if (startsWithTag(line, tag))
            return named(tag);
    return {};
}

// "ALG(NAME)= VALUE", as openssl writes it; ALG of upper-case letters, digits and "-", read as
// a tag.
NamedLine opensslLine(QByteArrayView line)
{
    qsizetype open = 0;
    while (open < line.size()
        && ((line[open] >= 'A' && line[open] <= 'Z') || (line[open] >= '0' && line[open] <= '9')
            || line[open] == '-'))
        ++open;
    if (open == 0 || open == line.size() || line[open] != '(')
        return {};
    return readAs(nameBeforeValue(line, open, OpensslSeparator),
        std::string_view(line.data(), std::size_t(open)));
}

// "VALUE  NAME" or "VALUE *NAME", a leading backslash for an escaped name. The name is what the
// md5sum layout gives for the line, the second blank of the text form included.
NamedLine gnuLine(QByteArrayView line)
{
    const bool escaped = line.startsWith('\\');
    const qsizetype start = escaped ? 1 : 0;
    const qsizetype length = hexDigitsFrom(line, start);
    const qsizetype separator = start + length;
    if (!isDigestLength(length) || separator + 1 >= line.size() || line[separator] != ' '
        || (line[separator + 1] != ' ' && line[separator + 1] != '*'))
        return {};
    const qsizetype nameStart = line[separator + 1] == '*' ? separator + 2 : separator + 1;
    return {start, length, line.sliced(nameStart), escaped};
}

NamedLine namedLineOf(QByteArrayView line)
{
    if (line.isEmpty())
        return {};
    if (isHexDigit(line[0]) || line[0] == '\\') {
        if (const NamedLine gnu = gnuLine(line); gnu.valueStart >= 0)
            return gnu;
    }
    if (const NamedLine tagged = taggedLine(line); tagged.valueStart >= 0)
        return tagged;
    return opensslLine(line);
}

void appendNamedEntry(digestListArray& entries, QByteArrayView value, const NamedLine& named)
{
    const auto bits = quint64(value.size()) * 4;
    const std::optional<TDigestAlgorithm> algorithm
        = named.algorithm ? named.algorithm : DigestAlgorithmsOfBits(bits).First();
    if (named.escaped && named.name.contains('\\'))
        entries.Append(value, unescapedName(named.name), bits, algorithm);
    else
        entries.Append(value, named.name, bits, algorithm);
}

digestListArray freeTextEntries(
    const TextLines& lines, const TAWKStr& matcher, const std::function<void()>& letMessagesRun)
{
    digestListArray entries;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        const NamedLine named = namedLineOf(line);
        matcher.ForEachRunOfAtLeast(line, ShortestDigestLength, [&](HexRun run) {
            if (!isDigestLength(run.length))
                return;
            const QByteArrayView value = line.sliced(run.position - 1, run.length);
            if (run.position - 1 == named.valueStart && run.length == named.valueLength)
                appendNamedEntry(entries, value, named);
            else
                entries.Append(value, {}, quint64(run.length) * 4);
        });
        if (letMessagesRun)
            letMessagesRun();
    }
    entries.Squeeze();
    return entries;
}

} // namespace

digestListArray::digestListArray(std::initializer_list<DigestListEntry> entries)
{
    for (const DigestListEntry& entry : entries)
        push_back(entry);
}

DigestListEntry digestListArray::operator[](size_t index) const
{
    return {
        Value(index).toByteArray(), QByteArray::number(Bits(index)), FileName(index).toByteArray()};
}

QByteArrayView digestListArray::Value(size_t index) const
{
    return QByteArrayView(bytes_).sliced(Start(index), ValueLength(index));
}

QByteArrayView digestListArray::FileName(size_t index) const
{
    return QByteArrayView(bytes_).sliced(
        entries_[qsizetype(index)].valueEnd, FileNameLength(index));
}

void digestListArray::push_back(const DigestListEntry& entry)
{
    Append(entry.value, entry.fileName, entry.bits.toULongLong());
}

void digestListArray::Append(QByteArrayView value, QByteArrayView fileName, quint64 bits)
{
    Append(value, fileName, bits, DigestAlgorithmsOfBits(bits).First());
}

void digestListArray::Append(QByteArrayView value, QByteArrayView fileName, quint64 bits,
    std::optional<TDigestAlgorithm> algorithm)
{
    // Grown here, because reserve reallocates in place where the allocator can (a large block is
    // remapped), while append's own growth copies into a new block and holds both for a moment.
    const qsizetype needed = bytes_.size() + value.size() + fileName.size();
    if (needed > bytes_.capacity())
        bytes_.reserve(std::max(needed, bytes_.capacity() * 2));
    bytes_.append(value);
    const qsizetype valueEnd = bytes_.size();
    bytes_.append(fileName);
    entries_.append({valueEnd, bytes_.size(), bits, algorithm ? 1 + quint64(*algorithm) : 0});
}

bool operator==(const digestListArray& a, const digestListArray& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a.Value(i) != b.Value(i) || a.FileName(i) != b.FileName(i) || a.Bits(i) != b.Bits(i)
            || a.Algorithm(i) != b.Algorithm(i))
            return false;
    }
    return true;
}

digestListArray ParseDigestLines(
    const TextLines& lines, const TAWKStr& matcher, const std::function<void()>& letMessagesRun)
{
    if (lines.isEmpty())
        throw EStringListError(0);
    return ParseDigestLinesAs(chooseLayout(lines[0], matcher), lines, matcher, letMessagesRun);
}

TDigestListLayout DigestListLayoutOf(QByteArrayView firstLine, const TAWKStr& matcher)
{
    return chooseLayout(firstLine, matcher);
}

digestListArray ParseDigestLinesAs(TDigestListLayout layout, const TextLines& lines,
    const TAWKStr& matcher, const std::function<void()>& letMessagesRun)
{
    switch (layout) {
    case TDigestListLayout::Bsd:
        return entryPerLine(lines, appendBsdEntry);
    case TDigestListLayout::Md5sum:
        return entryPerLine(lines, appendMd5sumEntry);
    case TDigestListLayout::FreeText:
        break;
    }
    return freeTextEntries(lines, matcher, letMessagesRun);
}
