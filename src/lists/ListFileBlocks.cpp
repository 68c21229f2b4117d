#include "ListFileBlocks.h"

#include "lists/ListFile.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");

bool StartsAsUtf16(QByteArrayView text)
{
    return text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF");
}

qsizetype CountLineFeeds(QByteArrayView text)
{
    qsizetype count = 0;
    for (const char* at = text.data();
         const void* found = std::memchr(at, '\n', std::size_t(text.data() + text.size() - at));) {
        ++count;
        at = static_cast<const char*>(found) + 1;
    }
    return count;
}

} // namespace

TListFileBlocks::TListFileBlocks(const QString& path, const std::function<void()>& letMessagesRun,
    qsizetype pieceBytes, const TListFacts& facts)
    : facts_(facts)
{
    file_.emplace(path, pieceBytes);
    // The tags and values are ASCII, which a UTF-8 piece holds as Shift-JIS would.
    TTaggedWidths tagged;
    digestListArray foreign;
    // As ListTextAsSjis takes a text: UTF-8 when it has the mark, or when every piece is valid
    // UTF-8 and one has a multi-byte sequence. Each piece ends after a line feed, which no
    // multi-byte sequence holds, so each can be looked at on its own.
    bool invalid = false;
    bool multiByte = false;
    bool ended = false;
    while (!ended && file_->Next(piece_, letMessagesRun)) {
        if (textBytes_ == 0 && StartsAsUtf16(piece_))
            break;
        QByteArrayView text(piece_);
        if (const qsizetype nul = text.indexOf('\0'); nul >= 0) {
            text.truncate(nul);
            ended = true;
        }
        if (textBytes_ == 0 && text.startsWith(kUtf8Mark)) {
            marked_ = true;
            text = text.sliced(kUtf8Mark.size());
        }
        textBytes_ += qsizetype(text.data() - piece_.constData()) + text.size();
        const TUtf8Shape shape = Utf8ShapeOf(text);
        invalid = invalid || shape == TUtf8Shape::Invalid;
        multiByte = multiByte || shape == TUtf8Shape::MultiByte;
        lineFeeds_ += CountLineFeeds(text);
        const TListTags tags = TagsOfText(text);
        tagged.Add(tags.widths);
        foreign.AddForeignLines(tags.foreign);
    }
    if (textBytes_ == 0 && StartsAsUtf16(piece_)) {
        // Its zeros are the high bytes of its characters: read whole and converted to UTF-8.
        QByteArray whole = std::exchange(piece_, {});
        while (file_->Next(piece_, letMessagesRun))
            whole += piece_;
        file_.reset();
        piece_ = {};
        QByteArray text = ListTextAsWritten(std::move(whole)).text;
        if (text.startsWith(kUtf8Mark))
            text.remove(0, kUtf8Mark.size());
        utf8_ = true;
        empty_ = false;
        lineFeeds_ = CountLineFeeds(text);
        const TListTags tags = TagsOfText(text);
        tagged.Add(tags.widths);
        foreign.AddForeignLines(tags.foreign);
        pieces_.push_back(std::move(text));
    } else {
        empty_ = textBytes_ == 0;
        utf8_ = marked_ || (!invalid && multiByte);
        file_->Rewind();
    }
    facts_.tagged = tagged;
    foreign_ = foreign.ForeignLines();
}

bool TListFileBlocks::NextPiece()
{
    if (!file_) {
        if (pieces_.empty())
            return false;
        piece_ = std::move(pieces_.front());
        pieces_.pop_front();
        return true;
    }
    // The text ends at its first NUL: the piece that holds it is cut there, and no piece follows.
    // A text of only the byte-order mark still gives its one piece, empty.
    if (givenBytes_ >= textBytes_ || !file_->Next(piece_))
        return false;
    const bool first = givenBytes_ == 0;
    piece_.truncate(std::min(piece_.size(), textBytes_ - givenBytes_));
    givenBytes_ += piece_.size();
    if (first && marked_)
        piece_.remove(0, kUtf8Mark.size());
    return true;
}

bool TListFileBlocks::Next(
    digestListArray& entries, const TAWKStr& matcher, const std::function<void()>& letMessagesRun)
{
    if (!NextPiece())
        return false;
    // A UTF-8 text is parsed as it is, with a matcher that takes its multi-byte characters for
    // what they are: its entries are those of the text in Shift-JIS, with every name whole. The
    // lines share the piece's buffer only while they are parsed, so the next piece reuses it.
    TextLines lines = TextLines::FromBytes(piece_);
    const TAWKStr utf8Matcher(TMatchedText::Utf8);
    const TAWKStr& used = utf8_ ? utf8Matcher : matcher;
    if (!layout_ && !lines.isEmpty())
        layout_ = DigestListLayoutOf(lines, used, facts_);
    entries = layout_ ? ParseDigestLinesAs(*layout_, lines, used, letMessagesRun, facts_)
                      : digestListArray();
    lines = {};
    return true;
}
