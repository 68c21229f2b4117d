/*
 * Parses a list's bytes whole, or block by block for long lists, with the text's encoding choosing
 * the matcher in both cases. The block reader owns the lines and moves a cursor through them. Its
 * first call parses the first line alone to learn how many entries that line gives; later calls
 * use the count to tell the caller where the new entries start.
 */
#include "ListAsWritten.h"

#include "lists/ListFile.h"

#include <algorithm>
#include <vector>

namespace {

qsizetype CountLinesRead(const TextLines& lines)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        count += !lines[i].isEmpty() && !lines[i].startsWith('#') ? 1 : 0;
    return count;
}

TAWKStr MatcherFor(const TListFileText& text)
{
    return TAWKStr(text.utf8 ? TMatchedText::Utf8 : TMatchedText::ShiftJis);
}

// Lines per block: a block's entries are a few megabytes at the most.
constexpr qsizetype kBlockLines = 16384;

} // namespace

TListAsWritten ParseListAsWritten(QByteArray bytes)
{
    TListAsWritten list;
    const TListFileText text = ListFileTextAsWritten(std::move(bytes));
    list.countableLines = CountLinesRead(text.lines);
    list.encoding = text.utf8 ? TNameEncoding::Utf8 : TNameEncoding::ShiftJis;
    if (!text.lines.isEmpty())
        list.entries = ParseDigestLines(text.lines, MatcherFor(text));
    return list;
}

TListAsWrittenBlocks::TListAsWrittenBlocks(QByteArray bytes)
{
    TListFileText text = ListFileTextAsWritten(std::move(bytes));
    matcher_ = MatcherFor(text);
    encoding_ = text.utf8 ? TNameEncoding::Utf8 : TNameEncoding::ShiftJis;
    countableLines_ = CountLinesRead(text.lines);
    lines_ = std::move(text.lines);
}

// True means that lines were read, not that they gave entries: first may equal entries.size(), so
// callers have to loop until false. Each call replaces the entries of the one before.
bool TListAsWrittenBlocks::Next(digestListArray& entries, std::size_t& first)
{
    if (lines_.isEmpty() || (firstRead_ && next_ >= lines_.size()))
        return false;
    if (!firstRead_) {
        firstRead_ = true;
        entries = ParseDigestLines(TextLines::FromLines({lines_[0].toByteArray()}), matcher_);
        firstLineEntries_ = entries.size();
        first = 0;
        return true;
    }
    // With 20000 lines, the first full block takes indexes 1 to 16384 and the second 16385 to
    // 19999.
    const qsizetype end = std::min(lines_.size(), next_ + kBlockLines);
    std::vector<QByteArray> block;
    block.reserve(std::size_t(end - next_ + 1));
    block.push_back(lines_[0].toByteArray());
    for (qsizetype i = next_; i < end; ++i)
        block.push_back(lines_[i].toByteArray());
    next_ = end;
    entries = ParseDigestLines(TextLines::FromLines(block), matcher_);
    first = firstLineEntries_;
    return true;
}
