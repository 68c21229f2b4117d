/*
 * Turns result lines into the bytes of a CSV file or into tab-separated text. Both outputs start
 * with the translated captions, so without any result lines they still hold that one row. Cells
 * are matched to captions by position alone, so the order in ResultsColumnSources must be kept
 * wherever a line is filled.
 */
#include "ResultsFile.h"

#include "lists/ListWriters.h"
#include "platform/text/SjisCodec.h"

#include <QCoreApplication>

namespace {

QByteArray Encoded(QStringView text, TResultsEncoding encoding)
{
    return encoding == TResultsEncoding::Utf8 ? text.toUtf8() : EncodeSjis(text);
}

// Each cell is encoded before CsvLine joins them, so the quoting works on bytes in the target
// encoding.
template<typename Cells> QByteArray CsvLineOf(const Cells& cells, TResultsEncoding encoding)
{
    QList<QByteArray> fields;
    fields.reserve(qsizetype(cells.size()));
    for (const auto& cell : cells)
        fields << Encoded(cell, encoding);
    return CsvLine(fields);
}

template<typename Cells> QString TabLineOf(const Cells& cells)
{
    QString line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += u'\t';
        // A copy, as the cells are const; each character is replaced singly, so CR LF becomes two
        // blanks.
        QString text = QStringView(cells[i]).toString();
        for (QChar& c : text) {
            if (c == u'\t' || c == u'\n' || c == u'\r')
                c = u' ';
        }
        line += text;
    }
    return line + u'\n';
}

} // namespace

TResultsLine ResultsColumnCaptions()
{
    TResultsLine captions;
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i] = QCoreApplication::translate("ResultsFile", ResultsColumnSources[i]);
    return captions;
}

TResultsLine NotInListLine(const QString& path, QByteArrayView value)
{
    // A hexadecimal digit stands for 4 bits: a value of 32 digits gives "128".
    return {QString::fromLatin1(value), QString::number(value.size() * 4), QString(), path,
        QCoreApplication::translate("ResultsFile", "リストにない"), QString()};
}

QByteArray ResultsCsvBytes(const std::vector<TResultsLine>& lines, TResultsEncoding encoding)
{
    QByteArray bytes = CsvLineOf(ResultsColumnCaptions(), encoding);
    for (const TResultsLine& line : lines)
        bytes += CsvLineOf(line, encoding);
    return bytes;
}

// Goes row by row and stops at the first such cell; the captions are not checked.
QString FirstCellShiftJisLacks(const std::vector<TResultsLine>& lines)
{
    for (const TResultsLine& line : lines) {
        for (const QString& cell : line) {
            if (!SjisHolds(cell))
                return cell;
        }
    }
    return {};
}

QString ResultsTabText(const std::vector<TResultsLine>& lines)
{
    QString text = TabLineOf(ResultsColumnCaptions());
    for (const TResultsLine& line : lines)
        text += TabLineOf(line);
    return text;
}
