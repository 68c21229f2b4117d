#include "ParseDigestLines.h"

#include "platform/base/Exception.h"

#include <cstring>

namespace {

constexpr qsizetype ShortestBareLength = ShortestBareDigestHexDigits;

// Whether a bare run of hex digits this long is a value: a line's tag may give others.
bool isBareLength(qsizetype length)
{
    return length > 0 && IsBareDigestWidth(quint64(length) * 4);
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
    return run.position == 1 && isBareLength(run.length) && line.size() > run.length;
}

template<typename AppendEntry>
digestListArray entryPerLine(const TextLines& lines, AppendEntry appendEntry)
{
    digestListArray entries;
    entries.ReserveEntries(lines.size());
    // Room for the lines' bytes, which hold every value and name: the buffer is not moved as it
    // fills (only an unescaped name or a long separator could want more).
    if (!lines.isEmpty())
        entries.ReserveBytes(lines[lines.size() - 1].data() + lines[lines.size() - 1].size()
            - lines[0].data());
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
    // What the line's tag says the value is, when the value is as wide as that algorithm's.
    std::optional<TDigestAlgorithm> algorithm {};
    // A tag of an algorithm the program does not compute ("XXH64"): the line gives no entry.
    QByteArrayView foreign;
};

// The tag at the start of a line: an upper-case letter, then letters, digits, "-" and "_".
qsizetype tagLength(QByteArrayView line)
{
    if (line.isEmpty() || line[0] < 'A' || line[0] > 'Z')
        return 0;
    qsizetype length = 1;
    while (length < line.size()
        && ((line[length] >= 'A' && line[length] <= 'Z')
            || (line[length] >= 'a' && line[length] <= 'z')
            || (line[length] >= '0' && line[length] <= '9') || line[length] == '-'
            || line[length] == '_'))
        ++length;
    return length;
}

// What a tag names: an algorithm and the width of its values (a tag such as "BLAKE2b-256" gives a
// length of its own), or nothing for a tag the table does not know.
} // namespace

TTagMeaning MeaningOfTag(QByteArrayView tag)
{
    const std::string_view text(tag.data(), std::size_t(tag.size()));
    if (const std::optional<TDigestAlgorithm> algorithm = DigestAlgorithmOfTag(text))
        return {algorithm, DigestAlgorithmRow(*algorithm).bits};
    const std::size_t hyphen = text.rfind('-');
    if (hyphen == std::string_view::npos || hyphen + 1 == text.size())
        return {};
    quint64 bits = 0;
    for (const char digit : text.substr(hyphen + 1)) {
        if (digit < '0' || digit > '9' || bits > 100000)
            return {};
        bits = bits * 10 + quint64(digit - '0');
    }
    const std::optional<TDigestAlgorithm> algorithm = DigestAlgorithmOfTag(text.substr(0, hyphen));
    if (!algorithm)
        return {};
    if (!DigestAlgorithmRow(*algorithm).TakesBits(bits))
        return {std::nullopt, 0, true};
    return {algorithm, bits};
}

namespace {

// The fewest hex digits of a value of a tag the table does not know: shorter runs after such a
// tag are not read as checksums at all.
constexpr qsizetype ShortestForeignLength = 8;

// The value of a tagged or openssl line: from after the last `separator` to the end, hex digits
// only. It follows a blank, so it is a whole run of the matcher too. A known tag's line holds a
// value of its algorithm's width (or of the length the tag gives), read as that, or one of a bare
// value's width, read by its width; a line of a tag the table does not know holds an even number
// of at least ShortestForeignLength digits.
NamedLine nameBeforeValue(
    QByteArrayView line, QByteArrayView tag, qsizetype open, QByteArrayView separator)
{
    const qsizetype closing = line.lastIndexOf(separator);
    if (closing <= open)
        return {};
    const qsizetype start = closing + separator.size();
    const qsizetype length = line.size() - start;
    if (length == 0 || hexDigitsFrom(line, start) != length)
        return {};
    NamedLine named;
    named.valueStart = start;
    named.valueLength = length;
    named.name = line.sliced(open + 1, closing - open - 1);
    const TTagMeaning meaning = MeaningOfTag(tag);
    if (meaning.malformed)
        return {};
    if (meaning.algorithm) {
        // A value of another width than its tag's algorithm's names no file: a list that promises
        // SHA-256 is never checked with MD5 for a value of MD5's width.
        if (quint64(length) * 4 != meaning.bits)
            return {};
        named.algorithm = meaning.algorithm;
    } else if (length >= ShortestForeignLength && length % 2 == 0)
        named.foreign = tag;
    else if (!isBareLength(length))
        return {};
    return named;
}

// "TAG (NAME) = VALUE" as coreutils' --tag, the BSDs and rhash write it (rhash pads the tag with
// blanks), or "TAG(NAME)= VALUE" as openssl writes it.
NamedLine taggedLine(QByteArrayView line)
{
    const qsizetype tag = tagLength(line);
    if (tag == 0 || tag == line.size())
        return {};
    if (line[tag] == '(')
        return nameBeforeValue(line, line.first(tag), tag, OpensslSeparator);
    qsizetype open = tag;
    while (open < line.size() && line[open] == ' ')
        ++open;
    if (open == tag || open == line.size() || line[open] != '(')
        return {};
    return nameBeforeValue(line, line.first(tag), open, TaggedSeparator);
}

// "VALUE  NAME" or "VALUE *NAME", a leading backslash for an escaped name. The name is what the
// md5sum layout gives for the line, the second blank of the text form included.
NamedLine gnuLine(QByteArrayView line)
{
    const bool escaped = line.startsWith('\\');
    const qsizetype start = escaped ? 1 : 0;
    const qsizetype length = hexDigitsFrom(line, start);
    const qsizetype separator = start + length;
    if (!isBareLength(length) || separator + 1 >= line.size() || line[separator] != ' '
        || (line[separator + 1] != ' ' && line[separator + 1] != '*'))
        return {};
    const qsizetype nameStart = line[separator + 1] == '*' ? separator + 2 : separator + 1;
    NamedLine named;
    named.valueStart = start;
    named.valueLength = length;
    named.name = line.sliced(nameStart);
    named.escaped = escaped;
    return named;
}

// The algorithm a web page's label names: a row's type text, its name in prose or a tag, in any
// letter case ("SHA-256", "sha256", "MD5").
std::optional<TDigestAlgorithm> algorithmOfLabel(QByteArrayView label)
{
    const auto same = [&label](std::string_view name) {
        return label.compare(
                   QByteArrayView(name.data(), qsizetype(name.size())), Qt::CaseInsensitive)
            == 0;
    };
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable) {
        if (same(row.typeText) || same(row.prose))
            return row.algorithm;
        for (const std::string_view tag : row.tags) {
            if (same(tag))
                return row.algorithm;
        }
    }
    return std::nullopt;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// "LABEL: VALUE  NAME" or "LABEL VALUE NAME", as web pages show a download's value: LABEL an
// algorithm's name (with or without a colon), VALUE as wide as that algorithm's, NAME (if any)
// the rest of the line after the blanks, without the blanks at its end, unless it is a note in
// parentheses. The label decides the
// algorithm; a value of another width names no file.
NamedLine webLine(QByteArrayView line)
{
    qsizetype labelEnd = 0;
    while (labelEnd < line.size() && line[labelEnd] != ':' && !isBlank(line[labelEnd]))
        ++labelEnd;
    const std::optional<TDigestAlgorithm> algorithm = algorithmOfLabel(line.first(labelEnd));
    if (!algorithm || labelEnd == line.size())
        return {};
    qsizetype start = labelEnd + (line[labelEnd] == ':' ? 1 : 0);
    if (start == labelEnd && !isBlank(line[start]))
        return {};
    while (start < line.size() && isBlank(line[start]))
        ++start;
    const qsizetype length = hexDigitsFrom(line, start);
    if (quint64(length) * 4 != DigestAlgorithmRow(*algorithm).bits)
        return {};
    qsizetype nameStart = start + length;
    if (nameStart < line.size() && !isBlank(line[nameStart]))
        return {};
    while (nameStart < line.size() && isBlank(line[nameStart]))
        ++nameStart;
    qsizetype nameEnd = line.size();
    while (nameEnd > nameStart && (isBlank(line[nameEnd - 1]) || line[nameEnd - 1] == '\r'))
        --nameEnd;
    // "(abc.iso, 3 bytes)" after the value is a note about it, not a name.
    if (nameStart < nameEnd && line[nameStart] == '(')
        nameEnd = nameStart;
    return {start, length, line.sliced(nameStart, nameEnd - nameStart), false, algorithm, {}};
}

// A first line in the escaped form selects the md5sum layout when the rest would. The rest is
// searched in place of the line: a line that begins with a backslash never has a run at its start,
// and the backslash is a single-byte character, so both searches fail alike.
TDigestListLayout chooseLayout(QByteArrayView firstLine, const TAWKStr& matcher)
{
    // "MD5: VALUE" pasted from a web page is free text: read in the BSD layout its value would
    // be "D5: ...", which no file has.
    if (firstLine.startsWith("MD5") && webLine(firstLine).valueStart < 0)
        return TDigestListLayout::Bsd;
    const QByteArrayView searched = firstLine.startsWith('\\') ? firstLine.sliced(1) : firstLine;
    return startsWithValue(searched, matcher) ? TDigestListLayout::Md5sum
                                              : TDigestListLayout::FreeText;
}

NamedLine namedLineOf(QByteArrayView line)
{
    if (line.isEmpty())
        return {};
    if (isHexDigit(line[0]) || line[0] == '\\') {
        if (const NamedLine gnu = gnuLine(line); gnu.valueStart >= 0)
            return gnu;
    }
    if (const NamedLine tagged = taggedLine(line);
        tagged.valueStart >= 0 || !tagged.foreign.isEmpty())
        return tagged;
    return webLine(line);
}

void appendNamedEntry(digestListArray& entries, QByteArrayView value, const NamedLine& named)
{
    const auto bits = quint64(value.size()) * 4;
    const std::optional<TDigestAlgorithm> algorithm
        = named.algorithm ? named.algorithm : BareDigestAlgorithmsOfBits(bits).First();
    const bool stated = named.algorithm.has_value();
    if (named.escaped && named.name.contains('\\'))
        entries.Append(value, unescapedName(named.name), bits, algorithm, stated);
    else
        entries.Append(value, named.name, bits, algorithm, stated);
}

void appendNamedLine(digestListArray& entries, QByteArrayView line, const NamedLine& named)
{
    if (!named.foreign.isEmpty())
        entries.CountForeignLines(named.foreign);
    else
        appendNamedEntry(entries, line.sliced(named.valueStart, named.valueLength), named);
}

// Where the name of an "MD5 (NAME)" line begins (1-based): after "MD5 (", or after the "(" when
// more blanks stand before it (rhash pads its tags to one width).
qsizetype bsdNameStart(QByteArrayView line)
{
    qsizetype blanks = 0;
    while (3 + blanks < line.size() && line[3 + blanks] == ' ')
        ++blanks;
    return blanks > 1 && 3 + blanks < line.size() && line[3 + blanks] == '(' ? 3 + blanks + 2 : 6;
}

// A line that holds ") = " has its name up to the last of them, so that a name may hold ")" and
// "="; openssl's "MD5(NAME)= VALUE" likewise has its name from after "MD5(" up to the last ")= ";
// any other line is read by the first ")" and the first "=". A whole tagged line of another
// algorithm (a list of several, as `cksum --tag` writes it) is read as that algorithm's, and one
// of an algorithm the program does not compute is counted as such.
void appendBsdEntry(digestListArray& entries, QByteArrayView line)
{
    if (!line.startsWith("MD5")) {
        if (const NamedLine named = taggedLine(line); named.valueStart >= 0) {
            appendNamedLine(entries, line, named);
            return;
        }
    }
    const qsizetype tagged = line.lastIndexOf(TaggedSeparator);
    if (tagged >= 0) {
        const qsizetype nameStart = bsdNameStart(line);
        entries.Append(viewBytes(line, tagged + TaggedSeparator.size() + 1, BsdDigits),
            viewBytes(line, nameStart, tagged + 1 - nameStart), BsdAlgorithm.bits,
            BsdAlgorithm.algorithm, true);
        return;
    }
    const qsizetype openssl = line.startsWith("MD5(") ? line.lastIndexOf(OpensslSeparator) : -1;
    if (openssl >= 0) {
        entries.Append(viewBytes(line, openssl + OpensslSeparator.size() + 1, BsdDigits),
            viewBytes(line, 5, openssl + 1 - 5), BsdAlgorithm.bits, BsdAlgorithm.algorithm, true);
        return;
    }
    const qsizetype closing = positionOf(line, ')');
    const qsizetype equals = positionOf(line, '=');
    entries.Append(viewBytes(line, equals + 2, BsdDigits), viewBytes(line, 6, closing - 6),
        BsdAlgorithm.bits, BsdAlgorithm.algorithm, true);
}

digestListArray freeTextEntries(
    const TextLines& lines, const TAWKStr& matcher, const std::function<void()>& letMessagesRun)
{
    digestListArray entries;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        AppendFreeTextEntries(entries, lines[i], matcher);
        if (letMessagesRun)
            letMessagesRun();
    }
    entries.Squeeze();
    return entries;
}

// The digits of a .sfv line's CRC32.
constexpr qsizetype SfvDigits = DigestAlgorithmRow(TDigestAlgorithm::CRC32).HexDigits();

// "NAME CRC" as rhash and cksfv write it: the name up to the last blank (it may hold blanks), then
// the 8 digits of the CRC32 in either letter case; nullopt for any other line.
std::optional<qsizetype> sfvValueStart(QByteArrayView line)
{
    const qsizetype start = line.size() - SfvDigits;
    if (start < 2 || line[start - 1] != ' ' || hexDigitsFrom(line, start) != SfvDigits)
        return std::nullopt;
    return start;
}

bool isSfvComment(QByteArrayView line)
{
    return line.startsWith(';');
}

// A .sfv list: ";" lines are comments, every other line of the shape gives a CRC32 value and
// any other line gives nothing.
digestListArray sfvEntries(const TextLines& lines)
{
    constexpr TDigestAlgorithm crc32 = TDigestAlgorithm::CRC32;
    digestListArray entries;
    entries.ReserveEntries(lines.size());
    // Room for the lines' bytes, which hold every value and name: the buffer is not moved as it
    // fills (only an unescaped name or a long separator could want more).
    if (!lines.isEmpty())
        entries.ReserveBytes(lines[lines.size() - 1].data() + lines[lines.size() - 1].size()
            - lines[0].data());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        if (isSfvComment(line))
            continue;
        if (const std::optional<qsizetype> start = sfvValueStart(line))
            entries.Append(line.sliced(*start), line.first(*start - 1),
                DigestAlgorithmRow(crc32).bits, crc32, true);
    }
    entries.Squeeze();
    return entries;
}

// The algorithm of a value whose line does not state one, from what the list says elsewhere.
std::optional<TDigestAlgorithm> inferredAlgorithm(
    quint64 bits, const TListFacts& facts, const TTaggedWidths& tagged)
{
    if (const std::optional<TDigestAlgorithm> algorithm = tagged.Of(bits))
        return algorithm;
    if (facts.named && DigestAlgorithmRow(*facts.named).TakesBits(bits))
        return facts.named;
    return BareDigestAlgorithmsOfBits(bits).First();
}

} // namespace

void ResolveAlgorithms(digestListArray& entries, const TListFacts& facts)
{
    TTaggedWidths tagged;
    if (facts.tagged) {
        tagged = *facts.tagged;
    } else {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries.AlgorithmStated(i))
                tagged.Note(entries.Bits(i), *entries.Algorithm(i));
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const quint64 bits = entries.Bits(i);
        if (facts.chosen) {
            const bool takes = DigestAlgorithmRow(*facts.chosen).TakesBits(bits);
            entries.SetAlgorithm(i, takes ? facts.chosen : std::nullopt, true);
        } else if (!entries.AlgorithmStated(i)) {
            entries.SetAlgorithm(i, inferredAlgorithm(bits, facts, tagged), false);
        }
    }
}

void AppendFreeTextEntries(digestListArray& entries, QByteArrayView line, const TAWKStr& matcher)
{
    const NamedLine named = namedLineOf(line);
    if (!named.foreign.isEmpty())
        entries.CountForeignLines(named.foreign);
    const qsizetype shortest = named.valueStart >= 0
        ? std::min(ShortestBareLength, named.valueLength)
        : ShortestBareLength;
    matcher.ForEachRunOfAtLeast(line, shortest, [&](HexRun run) {
        const QByteArrayView value = line.sliced(run.position - 1, run.length);
        if (run.position - 1 == named.valueStart && run.length == named.valueLength) {
            if (named.foreign.isEmpty())
                appendNamedEntry(entries, value, named);
        } else if (isBareLength(run.length)) {
            entries.Append(value, {}, quint64(run.length) * 4);
        }
    });
}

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
    Append(value, fileName, bits, BareDigestAlgorithmsOfBits(bits).First());
}

void digestListArray::Append(QByteArrayView value, QByteArrayView fileName, quint64 bits,
    std::optional<TDigestAlgorithm> algorithm, bool stated, TNameForm form)
{
    // Grown here, because reserve reallocates in place where the allocator can (a large block is
    // remapped), while append's own growth copies into a new block and holds both for a moment.
    const qsizetype needed = bytes_.size() + value.size() + fileName.size();
    if (needed > bytes_.capacity())
        bytes_.reserve(std::max(needed, bytes_.capacity() * 2));
    // Copied straight into the room made: append would take its general insertion path each time.
    const qsizetype valueEnd = bytes_.size() + value.size();
    bytes_.resize(needed);
    char* const end = bytes_.data() + valueEnd;
    if (!value.isEmpty())
        std::memcpy(end - value.size(), value.data(), std::size_t(value.size()));
    if (!fileName.isEmpty())
        std::memcpy(end, fileName.data(), std::size_t(fileName.size()));
    entries_.append({valueEnd, needed, bits, form == TNameForm::AsWritten ? 1u : 0u,
        PackedAlgorithm(algorithm), stated});
}

void digestListArray::SetAlgorithm(
    size_t index, std::optional<TDigestAlgorithm> algorithm, bool stated)
{
    TPacked& entry = entries_[qsizetype(index)];
    entry.algorithm = PackedAlgorithm(algorithm);
    entry.stated = stated;
}

void digestListArray::CountForeignLines(QByteArrayView tag, qsizetype lines)
{
    for (TForeignLines& counted : foreign_) {
        if (counted.tag == tag) {
            counted.lines += lines;
            return;
        }
    }
    foreign_.append({tag.toByteArray(), lines});
}

void digestListArray::AddForeignLines(const QList<TForeignLines>& foreign)
{
    for (const TForeignLines& counted : foreign)
        CountForeignLines(counted.tag, counted.lines);
}

bool operator==(const digestListArray& a, const digestListArray& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a.Value(i) != b.Value(i) || a.FileName(i) != b.FileName(i) || a.Bits(i) != b.Bits(i)
            || a.Algorithm(i) != b.Algorithm(i) || a.NameForm(i) != b.NameForm(i))
            return false;
    }
    return true;
}

bool IsSfvText(const TextLines& lines, const TListFacts& facts)
{
    if (facts.sfv || facts.named == TDigestAlgorithm::CRC32)
        return true;
    if (lines.isEmpty() || !isSfvComment(lines[0]))
        return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!isSfvComment(lines[i]) && !lines[i].isEmpty())
            return sfvValueStart(lines[i]).has_value();
    }
    return false;
}

bool IsCommentLine(QByteArrayView line, bool sfv)
{
    return line.startsWith('#') || (sfv && isSfvComment(line));
}

void TTaggedWidths::Note(quint64 bits, TDigestAlgorithm algorithm)
{
    if (bits % 8 == 0 && bits / 8 < quint64(byBytes_.size()) && byBytes_[bits / 8] == 0)
        byBytes_[bits / 8] = std::uint8_t(1 + std::size_t(algorithm));
}

void TTaggedWidths::Add(const TTaggedWidths& other)
{
    for (std::size_t i = 0; i < byBytes_.size(); ++i)
        byBytes_[i] = byBytes_[i] != 0 ? byBytes_[i] : other.byBytes_[i];
}

std::optional<TDigestAlgorithm> TTaggedWidths::Of(quint64 bits) const
{
    if (bits % 8 != 0 || bits / 8 >= quint64(byBytes_.size()) || byBytes_[bits / 8] == 0)
        return std::nullopt;
    return TDigestAlgorithm(byBytes_[bits / 8] - 1);
}

namespace {

template<typename ForEachLine>
TListTags tagsOf(ForEachLine forEachLine)
{
    TListTags tags;
    digestListArray foreign;
    forEachLine([&tags, &foreign](QByteArrayView line) {
        const NamedLine named = taggedLine(line);
        if (named.algorithm)
            tags.widths.Note(quint64(named.valueLength) * 4, *named.algorithm);
        else if (!named.foreign.isEmpty())
            foreign.CountForeignLines(named.foreign);
    });
    tags.foreign = foreign.ForeignLines();
    return tags;
}

} // namespace

TListTags TagsOfLines(const TextLines& lines)
{
    return tagsOf([&lines](const auto& eachLine) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            eachLine(lines[i]);
    });
}

TListTags TagsOfText(QByteArrayView text)
{
    return tagsOf([text](const auto& eachLine) { TextLines::ForEachLine(text, eachLine); });
}

digestListArray ParseDigestLines(const TextLines& lines, const TAWKStr& matcher,
    const std::function<void()>& letMessagesRun, const TListFacts& facts)
{
    if (lines.isEmpty())
        throw EStringListError(0);
    return ParseDigestLinesAs(
        DigestListLayoutOf(lines, matcher, facts), lines, matcher, letMessagesRun, facts);
}

TDigestListLayout DigestListLayoutOf(
    const TextLines& lines, const TAWKStr& matcher, const TListFacts& facts)
{
    return IsSfvText(lines, facts) ? TDigestListLayout::Sfv : chooseLayout(lines[0], matcher);
}

digestListArray ParseDigestLinesAs(TDigestListLayout layout, const TextLines& lines,
    const TAWKStr& matcher, const std::function<void()>& letMessagesRun, const TListFacts& facts)
{
    digestListArray entries;
    switch (layout) {
    case TDigestListLayout::Bsd:
        entries = entryPerLine(lines, appendBsdEntry);
        break;
    case TDigestListLayout::Md5sum:
        entries = entryPerLine(lines, appendMd5sumEntry);
        break;
    case TDigestListLayout::Sfv:
        entries = sfvEntries(lines);
        break;
    case TDigestListLayout::FreeText:
        entries = freeTextEntries(lines, matcher, letMessagesRun);
        break;
    }
    ResolveAlgorithms(entries, facts);
    return entries;
}
