#include "ParseDigestLines.h"

#include "platform/base/Exception.h"

#include <cstring>

namespace {

constexpr qsizetype ShortestDigestLength = 32;

bool isDigestLength(qsizetype length)
{
    return length == 32 || length == 40 || length == 64 || length == 96 || length == 128;
}

// The bits text of a value of `length` bytes; the usual widths share one buffer each.
QByteArray bitsOfLength(qsizetype length)
{
    static const QByteArray zero("0"), b128("128"), b160("160"), b256("256"), b384("384"),
        b512("512");
    switch (length) {
    case 0:
        return zero;
    case 32:
        return b128;
    case 40:
        return b160;
    case 64:
        return b256;
    case 96:
        return b384;
    case 128:
        return b512;
    default:
        return QByteArray::number(length * 4);
    }
}

// Bytes from the 1-based position `position`, at most `count` of them, clipped to the line:
// nothing for a count below 1 or a start past the end.
QByteArray copyBytes(QByteArrayView line, qsizetype position, qsizetype count)
{
    const qsizetype start = std::max<qsizetype>(position, 1) - 1;
    if (count <= 0 || start >= line.size())
        return {};
    return line.sliced(start, std::min(count, line.size() - start)).toByteArray();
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

DigestListEntry bsdEntry(QByteArrayView line)
{
    static const QByteArray bits128("128");
    const qsizetype closing = positionOf(line, ')');
    const qsizetype equals = positionOf(line, '=');
    return {copyBytes(line, equals + 2, 32), bits128, copyBytes(line, 6, closing - 6)};
}

DigestListEntry plainMd5sumEntry(QByteArrayView line)
{
    const Separator separator = findSeparator(line);
    QByteArray value = copyBytes(line, 1, separator.position - 1);
    QByteArray bits = bitsOfLength(value.size());
    return {std::move(value), std::move(bits),
        copyBytes(line, separator.position + separator.length, line.size())};
}

// GNU's escaped name: \\, \n and \r stand for a backslash, LF and CR, read from left to right;
// any other backslash is itself.
QByteArray unescapedName(const QByteArray& name)
{
    if (!name.contains('\\'))
        return name;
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
DigestListEntry md5sumEntry(QByteArrayView line)
{
    if (!line.startsWith('\\'))
        return plainMd5sumEntry(line);
    DigestListEntry entry = plainMd5sumEntry(line.sliced(1));
    entry.fileName = unescapedName(entry.fileName);
    return entry;
}

enum class Layout { Bsd, Md5sum, FreeText };

bool startsWithValue(QByteArrayView line, const TAWKStr& matcher)
{
    const HexRun run = matcher.Match(line);
    return run.position == 1 && isDigestLength(run.length) && line.size() > run.length;
}

// A first line in the escaped form selects the md5sum layout when the rest would. The rest is
// searched in place of the line: a line that begins with a backslash never has a run at its start,
// and the backslash is a single-byte character, so both searches fail alike.
Layout chooseLayout(QByteArrayView firstLine, const TAWKStr& matcher)
{
    if (firstLine.startsWith("MD5"))
        return Layout::Bsd;
    const QByteArrayView searched = firstLine.startsWith('\\') ? firstLine.sliced(1) : firstLine;
    return startsWithValue(searched, matcher) ? Layout::Md5sum : Layout::FreeText;
}

template<typename MakeEntry>
digestListArray entryPerLine(const TextLines& lines, MakeEntry makeEntry)
{
    digestListArray entries;
    entries.reserve(static_cast<size_t>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        entries.push_back(makeEntry(lines[i]));
    return entries;
}

// The result grows in whole blocks of 100 entries; the blocks grow with the result so that a
// text with a million values is not copied thousands of times.
void reserveForOneMore(digestListArray& entries)
{
    constexpr size_t block = 100;
    if (entries.size() < entries.capacity())
        return;
    const size_t wanted = std::max(block, entries.capacity() * 2);
    entries.reserve((wanted + block - 1) / block * block);
}

digestListArray freeTextEntries(
    const TextLines& lines, const TAWKStr& matcher, const std::function<void()>& letMessagesRun)
{
    digestListArray entries;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        matcher.ForEachRunOfAtLeast(line, ShortestDigestLength, [&](HexRun run) {
            if (!isDigestLength(run.length))
                return;
            reserveForOneMore(entries);
            entries.push_back({line.sliced(run.position - 1, run.length).toByteArray(),
                bitsOfLength(run.length), QByteArray()});
        });
        if (letMessagesRun)
            letMessagesRun();
    }
    entries.shrink_to_fit();
    return entries;
}

} // namespace

digestListArray ParseDigestLines(
    const TextLines& lines, const TAWKStr& matcher, const std::function<void()>& letMessagesRun)
{
    if (lines.isEmpty())
        throw EStringListError(0);
    switch (chooseLayout(lines[0], matcher)) {
    case Layout::Bsd:
        return entryPerLine(lines, bsdEntry);
    case Layout::Md5sum:
        return entryPerLine(lines, md5sumEntry);
    case Layout::FreeText:
        break;
    }
    return freeTextEntries(lines, matcher, letMessagesRun);
}
