// The results of a check as CSV, read back by Python's csv module, and as tab-separated text.
#include "lists/ResultsFile.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The tests pick rows by position (0 for quoting, 3 for the line break), so new rows belong at the
// end. The whole list is also written as Shift-JIS, so its text must exist in that encoding.
const std::vector<TResultsLine> Lines {
    {"ab", "128", "a,b \"c\".txt", "/d/a,b \"c\".txt", "OK", ""},
    {"cd", "256", "日本.txt", "", "不一致", "/d/日本.txt"},
    {"", "0", "README", "", "ファイルなし", ""},
    {"ef", "128", "", "/d/new\nline", "リストにない", ""},
};

// The rows a CSV reader finds in the bytes, each cell joined by a unit separator.
QStringList ReadWithPython(const QByteArray& bytes, const char* encoding)
{
    const QString python = QStandardPaths::findExecutable(u"python3"_qs);
    // An empty list can't pass for a good result, because the expected rows hold at least the
    // captions.
    if (python.isEmpty())
        return {};
    QProcess process;
    // With newline='' the csv module sees the line breaks as written, so the one inside
    // "/d/new\nline" stays part of its cell. The control characters 0x1F and 0x1E mark cells and
    // rows because a newline would be ambiguous here.
    process.start(python,
        {u"-c"_qs,
            QStringLiteral("import csv, io, sys\n"
                           "text = io.TextIOWrapper(sys.stdin.buffer, encoding='%1', newline='')\n"
                           "for row in csv.reader(text):\n"
                           "    sys.stdout.buffer.write(('\\x1f'.join(row) + '\\x1e').encode())\n")
                .arg(QLatin1String(encoding))});
    process.write(bytes);
    // The script reads until end of input. Without closing the channel it would keep waiting and
    // the wait below would time out.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QStringList rows = QString::fromUtf8(process.readAllStandardOutput()).split(u'\x1e');
    // The script ends each row with 0x1E, so the split leaves one empty string after the last row.
    rows.removeLast();
    return rows;
}

QStringList Expected()
{
    QStringList rows;
    QStringList captions;
    for (const QString& caption : ResultsColumnCaptions())
        captions << caption;
    rows << captions.join(u'\x1f');
    for (const TResultsLine& line : Lines)
        rows << QStringList(line.begin(), line.end()).join(u'\x1f');
    return rows;
}

TEST(ResultsFileTest, CsvReadsBackInBothEncodings)
{
    if (QStandardPaths::findExecutable(u"python3"_qs).isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    EXPECT_EQ(ReadWithPython(ResultsCsvBytes(Lines, TResultsEncoding::Utf8), "utf-8"), Expected());
    EXPECT_EQ(
        ReadWithPython(ResultsCsvBytes(Lines, TResultsEncoding::ShiftJis), "cp932"), Expected());
}

TEST(ResultsFileTest, CsvQuotesEveryCellAndEndsLinesWithCrLf)
{
    const QByteArray bytes = ResultsCsvBytes({Lines[0]}, TResultsEncoding::Utf8);
    EXPECT_EQ(bytes,
        "\"値\",\"Bits\",\"ファイル名\",\"合致したファイル\",\"結果\",\"同名のファイル\"\r\n"
        "\"ab\",\"128\",\"a,b \"\"c\"\".txt\",\"/d/a,b \"\"c\"\".txt\",\"OK\",\"\"\r\n");
}

TEST(ResultsFileTest, TabTextHasTheCaptionsFirstAndOneLinePerRow)
{
    // A tab or line break inside a cell becomes a space, since this format has no quoting. Empty
    // cells keep their tabs, so each row still has six columns.
    EXPECT_EQ(ResultsTabText({Lines[3], {"a\tb", "", "", "", "", ""}}),
        "値\tBits\tファイル名\t合致したファイル\t結果\t同名のファイル\n"
        "ef\t128\t\t/d/new line\tリストにない\t\n"
        "a b\t\t\t\t\t\n");
}

TEST(ResultsFileTest, AFileNoRowHoldsHasItsValueWidthAndPath)
{
    // The width comes from the value's length: 32 hex digits of 4 bits give "128".
    const TResultsLine line = NotInListLine(u"/d/x"_qs, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(QStringList(line.begin(), line.end()),
        QStringList({"0123456789abcdef0123456789abcdef", "128", "", "/d/x", "リストにない", ""}));
}

} // namespace
