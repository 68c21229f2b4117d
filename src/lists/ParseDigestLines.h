#pragma once

#include "platform/base/DigestAlgorithms.h"
#include "platform/text/HexRunMatcher.h"
#include "platform/text/LineReader.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <cstdint>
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

// How an entry's name stands in its bytes: as the list layouts give it, where GNU's text form
// ("VALUE  NAME") leaves its second blank in front of the name, or as the file's name is written
// (a line read by coreutils' grammar, which keeps every blank of the name).
enum class TNameForm : std::uint8_t { LayoutText, AsWritten };

// The parser's result, every entry of a parsed text, packed: the value and file-name bytes of
// every entry one after the other in one buffer, and per entry where its bytes end, its width,
// its algorithm and its name's form. A million entries cost two growing blocks instead of two
// million small allocations, and the digest list window takes the buffer over whole for its rows.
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
    // The algorithm the value is read as: the one chosen for the whole list, its line's tag's
    // when the value is as wide as that, else what the rest of the list tells (ParseDigestLines);
    // none for a width no algorithm has.
    std::optional<TDigestAlgorithm> Algorithm(size_t index) const
    {
        const quint64 stored = entries_[qsizetype(index)].algorithm;
        return stored == 0 ? std::nullopt : std::optional(TDigestAlgorithm(stored - 1));
    }
    TNameForm NameForm(size_t index) const
    {
        return entries_[qsizetype(index)].nameAsWritten ? TNameForm::AsWritten
                                                        : TNameForm::LayoutText;
    }
    // Whether the algorithm is the line's own (its tag, the BSD or .sfv layout) or the list's
    // chosen one; false when it was inferred, so that another of the width may be the list's.
    bool AlgorithmStated(size_t index) const { return entries_[qsizetype(index)].stated != 0; }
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
    // Without an algorithm, the first of the table's algorithms whose bare values have the width.
    void Append(QByteArrayView value, QByteArrayView fileName, quint64 bits);
    void Append(QByteArrayView value, QByteArrayView fileName, quint64 bits,
        std::optional<TDigestAlgorithm> algorithm, bool stated = false,
        TNameForm form = TNameForm::LayoutText);
    void SetAlgorithm(size_t index, std::optional<TDigestAlgorithm> algorithm, bool stated);

    // Lines whose tag names an algorithm the program does not compute ("XXH64 (a) = ..."): they
    // give no entry, and are counted by their tag, in the order first met.
    struct TForeignLines
    {
        QByteArray tag;
        qsizetype lines = 0;
        friend bool operator==(const TForeignLines&, const TForeignLines&) = default;
    };
    const QList<TForeignLines>& ForeignLines() const { return foreign_; }
    void CountForeignLines(QByteArrayView tag, qsizetype lines = 1);
    void AddForeignLines(const QList<TForeignLines>& foreign);
    void ReserveEntries(qsizetype count) { entries_.reserve(count); }
    void ReserveBytes(qsizetype count) { bytes_.reserve(count); }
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
    // algorithm, whether it is stated and the name's form share the width's word (no value is
    // 2^51 bytes long): 1 + its TDigestAlgorithm, 0 for none.
    struct TPacked
    {
        qsizetype valueEnd;
        qsizetype nameEnd;
        quint64 bits : 54;
        quint64 nameAsWritten : 1;
        quint64 algorithm : 8;
        quint64 stated : 1;
    };
    static_assert(DigestAlgorithmCount < 255);
    static quint64 PackedAlgorithm(std::optional<TDigestAlgorithm> algorithm)
    {
        return algorithm ? 1 + quint64(*algorithm) : 0;
    }
    QByteArray bytes_;
    QList<TPacked> entries_;
    QList<TForeignLines> foreign_;
};

// The algorithm each width of a list's tagged values has (the first tag met of that width).
class TTaggedWidths
{
public:
    void Note(quint64 bits, TDigestAlgorithm algorithm);
    // The widths `other` knows and this does not.
    void Add(const TTaggedWidths& other);
    std::optional<TDigestAlgorithm> Of(quint64 bits) const;

private:
    std::array<std::uint8_t, LongestDigestBytes + 1> byBytes_ {}; // 1 + TDigestAlgorithm, 0 none
};

// What decides the algorithm of a value whose line states none (an untagged GNU line, a bare
// value in free text) besides its width: the list's tagged lines of that width, else the
// algorithm the list file's name tells; and an algorithm chosen for the whole list, which every
// value as wide as its values is read as, whatever its line says (`--check -a NAME`).
struct TListFacts
{
    std::optional<TDigestAlgorithm> named; // DigestAlgorithmOfListFileName of the list's file
    std::optional<TDigestAlgorithm> chosen;
    bool sfv = false; // the text is a .sfv list, whatever its first lines look like
    // The list's tagged widths when the text is parsed a block at a time (TagsOfLines of the
    // whole text); otherwise the parsed lines' own.
    std::optional<TTaggedWidths> tagged;
};

// What the tagged lines of a whole text say: the algorithm of each width, and the lines of tags
// the table does not know.
struct TListTags
{
    TTaggedWidths widths;
    QList<digestListArray::TForeignLines> foreign;
};
TListTags TagsOfLines(const TextLines& lines);
// The same of a text (holding no NUL) not split into lines.
TListTags TagsOfText(QByteArrayView text);

// Whether the text is read as a .sfv list: the facts say so, the list file's name tells CRC32, or
// its first line is a ";" comment and its first other line that is not empty is "NAME CRC".
bool IsSfvText(const TextLines& lines, const TListFacts& facts);

// Whether a verification reads past the line as a comment: "#" first, in a .sfv list ";" too.
bool IsCommentLine(QByteArrayView line, bool sfv);

// Reads every line by the layout that the first line selects: BSD ("MD5 (name) = value", the name
// up to the last ") = "; a whole tagged line of another algorithm is read as that), md5sum ("value
// *name" or "value name"; a line that begins with a backslash has GNU's escaped name), .sfv
// (IsSfvText: "name CRC" lines) or free text (every hex run of a bare value's width, without a
// name, except that a line of a common list shape names the file of its value: "ALG (name) =
// value", openssl's "ALG(name)= value", GNU's "value  name" and "value *name"; a tagged line may
// hold a value of any width its tag's algorithm has, "BLAKE2b-256" included). A tagged line whose
// tag the table does not know gives no entry and is counted (ForeignLines). Then each entry whose
// line states no algorithm gets the one the facts give. Throws EStringListError(0) when there are
// no lines; then nothing is returned. A searched line that ends inside a double-byte character is
// read with that last byte as a single byte. letMessagesRun is called after each line of free
// text.
digestListArray ParseDigestLines(const TextLines& lines, const TAWKStr& matcher,
    const std::function<void()>& letMessagesRun = {}, const TListFacts& facts = {});

// How every line of a list is read, as its first lines (and the facts) select it (see above).
enum class TDigestListLayout { Bsd, Md5sum, FreeText, Sfv };
TDigestListLayout DigestListLayoutOf(
    const TextLines& lines, const TAWKStr& matcher, const TListFacts& facts = {});

// What a line's tag names: the algorithm and the width of its values, the table's width or a
// length of its own after the tag ("BLAKE2b-256"); no algorithm for a tag the table does not know,
// and malformed for a known tag with a length its algorithm does not take ("BLAKE2b-7").
struct TTagMeaning
{
    std::optional<TDigestAlgorithm> algorithm;
    quint64 bits = 0;
    bool malformed = false;
};
TTagMeaning MeaningOfTag(QByteArrayView tag);

// Gives each entry the algorithm the list makes it: the one chosen for the whole list (when it
// takes the entry's width; else none), the line's own tag, else the tag of the list's other lines
// of its width, the list file's name, and last its width.
void ResolveAlgorithms(digestListArray& entries, const TListFacts& facts);

// One line read as free text, its entries appended: every hex run of a bare value's width, and
// the name and algorithm that a line of a common shape gives its value: a list's line (as above;
// a tag whose algorithm has another width than the value names no file) or a web page's "LABEL:
// VALUE  NAME" and "LABEL VALUE NAME" (LABEL an algorithm's name, such as "SHA-256", which decides
// the algorithm). A first line "MD5: VALUE" or "MD5 VALUE ..." is free text, not the BSD layout.
void AppendFreeTextEntries(digestListArray& entries, QByteArrayView line, const TAWKStr& matcher);

// The lines read by the given layout, as ParseDigestLines reads them after the first line chose
// it: a long list parsed a block of lines at a time gives the entries of the whole, in order
// (the facts then hold the whole text's tags).
digestListArray ParseDigestLinesAs(TDigestListLayout layout, const TextLines& lines,
    const TAWKStr& matcher, const std::function<void()>& letMessagesRun = {},
    const TListFacts& facts = {});
