#include "PastedText.h"

#include "platform/text/SjisCodec.h"

#include <vector>

TextLines PastedTextLines(const QString& text)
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
        lines.push_back(EncodeSjis(line).left(PastedLineLimit));
        start = end + 1;
    }
    return TextLines::FromLines(lines);
}
