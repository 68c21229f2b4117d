#include "PastedText.h"

#include "platform/text/SjisCodec.h"
#include "platform/text/Utf8.h"

#include <vector>

namespace {

// The line's first bytes up to the limit, ending before a character that the limit would cut in
// two: a lone lead byte at its end would make the whole text fail to parse.
QByteArray CutAtCharacter(QByteArray line, qsizetype limit, TNameEncoding encoding)
{
    if (line.size() <= limit)
        return line;
    qsizetype end = 0;
    if (encoding == TNameEncoding::Utf8) {
        end = Utf8CutAt(line, limit);
    } else {
        while (end < limit) {
            const qsizetype width = IsSjisLeadByte(std::uint8_t(line[end])) ? 2 : 1;
            if (end + width > limit)
                break;
            end += width;
        }
    }
    line.truncate(end);
    return line;
}

} // namespace

TNameEncoding PastedTextEncoding(const QString& text)
{
    return SjisHolds(text) ? TNameEncoding::ShiftJis : TNameEncoding::Utf8;
}

TextLines PastedTextLines(const QString& text, TNameEncoding encoding)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).sliced(start, end - start);
        // A pasted CR LF may leave its CR in the text; it is part of the line break.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QByteArray bytes = encoding == TNameEncoding::Utf8 ? line.toUtf8() : EncodeSjis(line);
        lines.push_back(CutAtCharacter(bytes, PastedLineLimit, encoding));
        start = end + 1;
    }
    return TextLines::FromLines(lines);
}
