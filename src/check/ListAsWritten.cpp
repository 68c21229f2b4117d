#include "ListAsWritten.h"

#include "lists/ListFile.h"

#include <algorithm>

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
    lineCount_ = lines_.size();
    if (lineCount_ > 0)
        layout_ = DigestListLayoutOf(lines_[0], matcher_);
}

bool TListAsWrittenBlocks::Next(digestListArray& entries)
{
    if (next_ >= lineCount_)
        return false;
    const qsizetype end = std::min(lineCount_, next_ + kBlockLines);
    entries = ParseDigestLinesAs(layout_, lines_.Lines(next_, end), matcher_);
    next_ = end;
    if (next_ >= lineCount_)
        lines_ = TextLines();
    return true;
}
