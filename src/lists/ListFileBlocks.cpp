#include "ListFileBlocks.h"

#include "lists/ListFile.h"
#include "platform/text/Utf8.h"

#include <cstring>

namespace {

constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");

bool StartsAsUtf16(QByteArrayView text)
{
    return text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF");
}

// The text ends at its first NUL: the piece that holds it is cut there, the later ones dropped.
void CutAtFirstNul(std::deque<QByteArray>& pieces)
{
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        const qsizetype nul = piece->indexOf('\0');
        if (nul < 0)
            continue;
        piece->truncate(nul);
        pieces.erase(piece->isEmpty() ? piece : piece + 1, pieces.end());
        return;
    }
}

// Whether the pieces, read as one text, are UTF-8 as ListTextAsSjis takes them: each piece ends
// after a line feed, which no multi-byte sequence holds, so each can be looked at on its own.
bool IsUtf8Text(const std::deque<QByteArray>& pieces)
{
    if (pieces.empty())
        return false;
    if (pieces.front().startsWith(kUtf8Mark))
        return true;
    bool multiByte = false;
    for (const QByteArray& piece : pieces) {
        const TUtf8Shape shape = Utf8ShapeOf(piece);
        if (shape == TUtf8Shape::Invalid)
            return false;
        multiByte = multiByte || shape == TUtf8Shape::MultiByte;
    }
    return multiByte;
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
    std::vector<QByteArray> read = ReadFilePieces(path, pieceBytes, letMessagesRun);
    const bool utf16 = !read.empty() && StartsAsUtf16(read.front());
    if (utf16) {
        // Its zeros are the high bytes of its characters: converted whole, as loading converts it.
        QByteArray whole;
        for (QByteArray& piece : read)
            whole += std::exchange(piece, {});
        read.clear();
        read.push_back(ListTextAsSjis(std::move(whole)));
    }
    pieces_.assign(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    CutAtFirstNul(pieces_);
    utf8_ = !utf16 && IsUtf8Text(pieces_);
    if (utf8_ && pieces_.front().startsWith(kUtf8Mark))
        pieces_.front().remove(0, kUtf8Mark.size());
    // The tags and values are ASCII, which a UTF-8 piece holds as Shift-JIS would.
    TTaggedWidths tagged;
    digestListArray foreign;
    for (const QByteArray& piece : pieces_) {
        lineFeeds_ += CountLineFeeds(piece);
        const TListTags tags = TagsOfLines(TextLines::FromBytes(piece));
        tagged.Add(tags.widths);
        foreign.AddForeignLines(tags.foreign);
    }
    facts_.tagged = tagged;
    foreign_ = foreign.ForeignLines();
}

bool TListFileBlocks::Next(
    digestListArray& entries, const TAWKStr& matcher, const std::function<void()>& letMessagesRun)
{
    if (pieces_.empty())
        return false;
    QByteArray piece = std::move(pieces_.front());
    pieces_.pop_front();
    const TextLines lines
        = TextLines::FromBytes(utf8_ ? Utf8ListTextAsSjis(piece) : std::move(piece));
    if (!layout_ && !lines.isEmpty())
        layout_ = DigestListLayoutOf(lines, matcher, facts_);
    entries = layout_ ? ParseDigestLinesAs(*layout_, lines, matcher, letMessagesRun, facts_)
                      : digestListArray();
    return true;
}
