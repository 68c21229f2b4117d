#include "ListAsWritten.h"

#include "lists/ListFile.h"

#include <algorithm>
#include <vector>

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

} // namespace

TListFacts ListFactsOfPath(QByteArrayView path, std::optional<TDigestAlgorithm> chosen)
{
    TListFacts facts;
    facts.chosen = chosen;
    if (path != "-") {
        const QByteArrayView name = path.sliced(path.lastIndexOf('/') + 1);
        facts.named
            = DigestAlgorithmOfListFileName(std::string_view(name.data(), std::size_t(name.size())));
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

// Every block is read with what the whole text tells: whether it is a .sfv list, and its tags.
TListAsWrittenBlocks::TListAsWrittenBlocks(QByteArray bytes, const TListFacts& facts)
    : facts_(facts)
{
    TListFileText text = ListFileTextAsWritten(std::move(bytes));
    matcher_ = MatcherFor(text);
    encoding_ = text.utf8 ? TNameEncoding::Utf8 : TNameEncoding::ShiftJis;
    countableLines_ = CountLinesRead(text.lines, facts);
    lines_ = std::move(text.lines);
    if (!lines_.isEmpty()) {
        facts_.sfv = IsSfvText(lines_, facts);
        TListTags tags = TagsOfLines(lines_);
        facts_.tagged = tags.widths;
        foreign_ = std::move(tags.foreign);
    }
}

bool TListAsWrittenBlocks::Next(digestListArray& entries, std::size_t& first)
{
    if (lines_.isEmpty() || (firstRead_ && next_ >= lines_.size()))
        return false;
    if (!firstRead_) {
        firstRead_ = true;
        entries = ParseDigestLines(
            TextLines::FromLines({lines_[0].toByteArray()}), matcher_, {}, facts_);
        firstLineEntries_ = entries.size();
        first = 0;
        return true;
    }
    const qsizetype end = std::min(lines_.size(), next_ + kBlockLines);
    std::vector<QByteArray> block;
    block.reserve(std::size_t(end - next_ + 1));
    block.push_back(lines_[0].toByteArray());
    for (qsizetype i = next_; i < end; ++i)
        block.push_back(lines_[i].toByteArray());
    next_ = end;
    entries = ParseDigestLines(TextLines::FromLines(block), matcher_, {}, facts_);
    first = firstLineEntries_;
    return true;
}

qsizetype TListAsWrittenBlocks::LineOf(QByteArrayView value, QByteArrayView fileName)
{
    for (qsizetype line = lineFound_; line < lines_.size(); ++line) {
        if (lines_[line].contains(value) && lines_[line].contains(fileName))
            return lineFound_ = line;
    }
    return lineFound_;
}
