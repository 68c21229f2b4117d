#include "ListAsWritten.h"

#include "lists/ListFile.h"

#include <algorithm>

namespace {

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
        const QByteArrayView name = path.sliced(path.lastIndexOf('/') + 1);
        facts.named = DigestAlgorithmOfListFileName(
            std::string_view(name.data(), std::size_t(name.size())));
    }
    return facts;
}

TListAsWritten ParseListAsWritten(QByteArray bytes, const TListFacts& facts)
{
    TListAsWrittenBlocks blocks(std::move(bytes), facts);
    TListAsWritten list;
    list.encoding = blocks.Encoding();
    list.countableLines = blocks.CountableLines();
    digestListArray block;
    while (blocks.Next(block)) {
        for (std::size_t i = 0; i < block.size(); ++i) {
            list.entries.Append(block.Value(i), block.FileName(i), block.Bits(i),
                block.Algorithm(i), block.AlgorithmStated(i), block.NameForm(i));
        }
    }
    return list;
}

TListAsWrittenBlocks::TListAsWrittenBlocks(QByteArray bytes, const TListFacts& facts)
    : facts_(facts)
    , keepsText_(bytes.size() < kKeptTextBytes)
{
    TListText text = ListTextAsWritten(std::move(bytes));
    text_ = std::move(text.text);
    encoding_ = text.utf8 ? TNameEncoding::Utf8 : TNameEncoding::ShiftJis;
    matcher_ = TAWKStr(text.utf8 ? TMatchedText::Utf8 : TMatchedText::ShiftJis);
    lines_ = ChecksumListLines(text_);
    // The tagged lines and the .sfv question read the lines as the list layouts split them; the
    // tags of the whole text decide the algorithm of untagged values of their widths.
    const TextLines layoutLines = TextLines::FromBytes(text_);
    if (!layoutLines.isEmpty()) {
        sfv_ = IsSfvText(layoutLines, facts_);
        TListTags tags = TagsOfLines(layoutLines);
        facts_.tagged = tags.widths;
        foreign_ = std::move(tags.foreign);
    }
    if (sfv_) {
        sfvLines_ = layoutLines;
        for (qsizetype i = 0; i < sfvLines_.size(); ++i)
            countableLines_ += !sfvLines_[i].isEmpty() && !IsCommentLine(sfvLines_[i], true);
    } else {
        for (const QByteArrayView line : lines_)
            countableLines_ += IsCountedLine(line) ? 1 : 0;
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
    for (qsizetype line = lineFound_; line < qsizetype(lines_.size()); ++line) {
        const QByteArrayView text = lines_[std::size_t(line)];
        if (text.contains(value) && text.contains(fileName)) {
            lineFound_ = line;
            return line + 1;
        }
    }
    return 0;
}

bool TListAsWrittenBlocks::Next(digestListArray& entries)
{
    const qsizetype lineCount = sfv_ ? sfvLines_.size() : qsizetype(lines_.size());
    if (next_ >= lineCount)
        return false;
    const qsizetype end = std::min(lineCount, next_ + kBlockLines);
    if (sfv_) {
        entries = ParseDigestLinesAs(
            TDigestListLayout::Sfv, sfvLines_.Lines(next_, end), matcher_, {}, facts_);
    } else {
        entries = digestListArray();
        for (qsizetype line = next_; line < end; ++line) {
            if (const std::optional<TChecksumLine> read = reader_.Read(lines_[std::size_t(line)]))
                AppendChecksumLine(entries, *read);
        }
        ResolveAlgorithms(entries, facts_);
        entries.Squeeze();
    }
    next_ = end;
    if (next_ >= lineCount && !keepsText_ && !TellsXxhsumAlgorithm()) {
        lines_.clear();
        lines_.shrink_to_fit();
        sfvLines_ = TextLines();
        text_.clear();
    }
    return true;
}
