/*
 * Parses a checksum list in its own encoding, either whole or in blocks of lines. Both ways first
 * turn the bytes into lines and count the countable ones. The block reader settles layout and tags
 * from the whole text in its constructor, so that each call of Next parses its slice with the same
 * facts. It drops a long text after the last block unless line numbers may still be wanted.
 */
#include "ListAsWritten.h"

#include "lists/ListFile.h"

#include <algorithm>

namespace {

qsizetype CountLinesRead(const TextLines& lines, const TListFacts& facts)
{
    const bool sfv = !lines.isEmpty() && IsSfvText(lines, facts);
    qsizetype count = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        count += !lines[i].isEmpty() && !IsCommentLine(lines[i], sfv) ? 1 : 0;
    return count;
}

TAWKStr MatcherFor(const TListFileText& text)
{
    return TAWKStr(text.utf8 ? TMatchedText::Utf8 : TMatchedText::ShiftJis);
}

// Lines per block: a block's entries are a few megabytes at the most.
constexpr qsizetype kBlockLines = 16384;

// A text shorter than this is kept to the end, for the line numbers of xxhsum's report.
constexpr qsizetype kKeptTextBytes = qsizetype(64) << 20;

} // namespace

TListFacts ListFactsOfPath(QByteArrayView path, std::optional<TDigestAlgorithm> chosen)
{
    TListFacts facts;
    facts.chosen = chosen;
    if (path != "-") {
        // Without a slash lastIndexOf gives -1, so the slice starts at 0 and the whole path is the
        // name.
        const QByteArrayView name = path.sliced(path.lastIndexOf('/') + 1);
        facts.named = DigestAlgorithmOfListFileName(
            std::string_view(name.data(), std::size_t(name.size())));
    }
    return facts;
}

TListAsWritten ParseListAsWritten(QByteArray bytes, const TListFacts& facts)
{
    TListAsWritten list;
    const TListFileText text = ListFileTextAsWritten(std::move(bytes));
    list.countableLines = CountLinesRead(text.lines, facts);
    list.encoding = text.utf8 ? TNameEncoding::Utf8 : TNameEncoding::ShiftJis;
    if (!text.lines.isEmpty())
        list.entries = ParseDigestLines(text.lines, MatcherFor(text), {}, facts);
    return list;
}

TListAsWrittenBlocks::TListAsWrittenBlocks(QByteArray bytes, const TListFacts& facts)
    : facts_(facts)
    , keepsText_(bytes.size() < kKeptTextBytes)
{
    // keepsText_ took the size in the initializer list, before this move gives the bytes away.
    TListFileText text = ListFileTextAsWritten(std::move(bytes));
    matcher_ = MatcherFor(text);
    encoding_ = text.utf8 ? TNameEncoding::Utf8 : TNameEncoding::ShiftJis;
    countableLines_ = CountLinesRead(text.lines, facts);
    lines_ = std::move(text.lines);
    // Kept apart from lines_, so that Next still sees the end after the text is let go.
    lineCount_ = lines_.size();
    if (lineCount_ > 0) {
        layout_ = DigestListLayoutOf(lines_, matcher_, facts);
        TListTags tags = TagsOfLines(lines_);
        facts_.tagged = tags.widths;
        foreign_ = std::move(tags.foreign);
    }
}

bool TListAsWrittenBlocks::TellsXxhsumAlgorithm() const
{
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable) {
        if (row.checkReport != TCheckerReport::Xxhsum)
            continue;
        if (facts_.named == row.algorithm || facts_.chosen == row.algorithm
            || (facts_.tagged && facts_.tagged->Of(row.bits) == row.algorithm))
            return true;
    }
    return false;
}

qsizetype TListAsWrittenBlocks::LineOf(QByteArrayView value, QByteArrayView fileName)
{
    // Starts at the line found last, which may match again, and never goes back to earlier lines.
    for (qsizetype line = lineFound_; line < lines_.size(); ++line) {
        if (lines_[line].contains(value) && lines_[line].contains(fileName)) {
            lineFound_ = line;
            return line + 1;
        }
    }
    return 0;
}

bool TListAsWrittenBlocks::Next(digestListArray& entries)
{
    if (next_ >= lineCount_)
        return false;
    // A list of 40000 lines gives the ranges 0 to 16384, 16384 to 32768 and 32768 to 40000, each
    // end excluded.
    const qsizetype end = std::min(lineCount_, next_ + kBlockLines);
    entries = ParseDigestLinesAs(layout_, lines_.Lines(next_, end), matcher_, {}, facts_);
    next_ = end;
    if (next_ >= lineCount_ && !keepsText_ && !TellsXxhsumAlgorithm())
        lines_ = TextLines();
    return true;
}
