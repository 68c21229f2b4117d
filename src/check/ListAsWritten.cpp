#include "ListAsWritten.h"

#include "lists/ListFile.h"

namespace {

qsizetype CountableLines(const TextLines& lines)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        count += !lines[i].isEmpty() && !lines[i].startsWith('#') ? 1 : 0;
    return count;
}

} // namespace

TListAsWritten ParseListAsWritten(QByteArray bytes)
{
    TListAsWritten list;
    const TListFileText text = ListFileTextAsWritten(std::move(bytes));
    list.countableLines = CountableLines(text.lines);
    list.encoding = text.utf8 ? TNameEncoding::Utf8 : TNameEncoding::ShiftJis;
    const TAWKStr matcher(text.utf8 ? TMatchedText::Utf8 : TMatchedText::ShiftJis);
    if (!text.lines.isEmpty())
        list.entries = ParseDigestLines(text.lines, matcher);
    return list;
}
