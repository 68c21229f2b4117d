#pragma once

#include "platform/base/DigestAlgorithms.h"
#include "platform/text/HexRunMatcher.h"
#include "platform/text/LineReader.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <initializer_list>
#include <optional>

// One expected digest value read out of a list text (Shift-JIS bytes as they stood in the text).
struct DigestListEntry
{
    QByteArray value;
    QByteArray bits; // the digest width in bits as decimal text
    QByteArray fileName;

    friend bool operator==(const DigestListEntry&, const DigestListEntry&) = default;
};

// The parser's result, every entry of a parsed text, packed: the value and file-name bytes of
// every entry one after the other in one buffer, and per entry where its bytes end, its width and
// its algorithm. A million entries cost two growing blocks instead of two million small
// allocations, and the digest list window takes the buffer over whole for its rows.
class digestListArray
{
public:
    digestListArray() = default;
    digestListArray(std::initializer_list<DigestListEntry> entries);

    size_t size() const { return size_t(entries_.size()); }
    bool empty() const { return entries_.isEmpty(); }

    // The entry as separate texts (a copy).
    DigestListEntry operator[](size_t index) const;
    QByteArrayView Value(size_t index) const;
    QByteArrayView FileName(size_t index) const;
    quint64 Bits(size_t index) const { return entries_[qsizetype(index)].bits; }
    // The algorithm the value is read as: its line's tag's when the value is as wide as that,
    // else the first of the table's algorithms of its width; none for a width no algorithm has.
    std::optional<TDigestAlgorithm> Algorithm(size_t index) const
    {
        const quint64 stored = entries_[qsizetype(index)].algorithm;
        return stored == 0 ? std::nullopt : std::optional(TDigestAlgorithm(stored - 1));
    }
    // Where the entry's value begins in the buffer (see TakeBytes); its file name follows it.
    qsizetype Start(size_t index) const
    {
        return index == 0 ? 0 : entries_[qsizetype(index) - 1].nameEnd;
    }
    qsizetype ValueLength(size_t index) const
    {
        return entries_[qsizetype(index)].valueEnd - Start(index);
    }
    qsizetype FileNameLength(size_t index) const
    {
        const TPacked& entry = entries_[qsizetype(index)];
        return entry.nameEnd - entry.valueEnd;
    }

    // `entry.bits` is read as a decimal number.
    void push_back(const DigestListEntry& entry);
    // Without an algorithm, the first of the table's algorithms of the width.
    void Append(QByteArrayView value, QByteArrayView fileName, quint64 bits);
    void Append(QByteArrayView value, QByteArrayView fileName, quint64 bits,
        std::optional<TDigestAlgorithm> algorithm);
    void ReserveEntries(qsizetype count) { entries_.reserve(count); }
    // Gives back the buffer's spare capacity once the last entry is in. The positions keep theirs:
    // they are read once, when the entries become rows, and squeezing them would copy them.
    void Squeeze() { bytes_.squeeze(); }

    // Takes the buffer away; the entries' positions stay readable for moving them elsewhere.
    QByteArray TakeBytes() { return std::move(bytes_); }
    // The buffer, shared, not copied: whoever holds it keeps the views that Value and FileName
    // gave valid after this array is replaced or gone.
    QByteArray SharedBytes() const { return bytes_; }

    friend bool operator==(const digestListArray& a, const digestListArray& b);

private:
    // Plain data, so that the list grows by reallocating in place where the allocator can. The
    // algorithm shares the width's word (no value is 2^54 bytes long): 1 + its TDigestAlgorithm,
    // 0 for none.
    struct TPacked
    {
        qsizetype valueEnd;
        qsizetype nameEnd;
        quint64 bits : 56;
        quint64 algorithm : 8;
    };
    static_assert(DigestAlgorithmCount < 255);
    QByteArray bytes_;
    QList<TPacked> entries_;
};

// Reads every line by the layout that the first line selects: BSD ("MD5 (name) = value", the name
// up to the last ") = "), md5sum ("value *name" or "value name"; a line that begins with a
// backslash has GNU's escaped name) or free text (every hex run of a digest's length, without a
// name, except that a line of a common list shape names the file of its value: "ALG (name) =
// value", openssl's "ALG(name)= value", GNU's "value  name" and "value *name"). Throws
// EStringListError(0) when there are no lines; then nothing is returned. A searched line that
// ends inside a double-byte character is read with that last byte as a single byte.
// letMessagesRun is called after each line of free text.
digestListArray ParseDigestLines(const TextLines& lines, const TAWKStr& matcher,
    const std::function<void()>& letMessagesRun = {});

// How every line of a list is read, as its first line selects it (see above).
enum class TDigestListLayout { Bsd, Md5sum, FreeText };
TDigestListLayout DigestListLayoutOf(QByteArrayView firstLine, const TAWKStr& matcher);

// The lines read by the given layout, as ParseDigestLines reads them after the first line chose
// it: a long list parsed a block of lines at a time gives the entries of the whole, in order.
digestListArray ParseDigestLinesAs(TDigestListLayout layout, const TextLines& lines,
    const TAWKStr& matcher, const std::function<void()>& letMessagesRun = {});
