/*
 * Checks how bytes are split into lines and how a file is read into them. The results pass through
 * one helper that copies a TextLines into plain strings, so splitting, line blocks and whole files
 * are compared in the same way. Splitting is tested on bytes in memory, while the file tests build
 * their input in a temporary folder. A path that cannot be read as a regular file must end in an
 * EFOpenError that names the path.
 */
#include "platform/base/Exception.h"
#include "platform/text/LineReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Reads the lines through size() and the index operator and copies each one, so the result does
// not depend on the life of the TextLines. The bytes are not decoded, which lets Shift-JIS text be
// compared as it is.
std::vector<std::string> linesOf(const TextLines& lines)
{
    std::vector<std::string> result;
    for (qsizetype i = 0; i < lines.size(); ++i)
        result.push_back(lines[i].toByteArray().toStdString());
    return result;
}

struct SplitCase
{
    const char* name;
    QByteArray text;
    std::vector<std::string> expected;
};

class TextLinesSplitTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P(TextLinesSplitTest, SplitsAtEveryKindOfLineEnd)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(linesOf(TextLines::FromBytes(c.text)), c.expected);
}

using Lines = std::vector<std::string>;

// A line end closes a line and does not open another: "a\r\n\r\n" gives "a" and one empty line. CR
// joins only an LF directly after it, so "a\r\r\nb" has two ends, CR and CR LF. The texts with a
// NUL pass their length, because a QByteArray made from a bare literal would stop at that NUL.
INSTANTIATE_TEST_SUITE_P(Texts, TextLinesSplitTest,
    testing::Values(SplitCase {"Empty", "", Lines {}},
        SplitCase {"OneLineWithoutEnd", "a", Lines {"a"}},
        SplitCase {"CrLf", "a\r\nb", Lines {"a", "b"}},
        SplitCase {"LoneCr", "a\rb", Lines {"a", "b"}},
        SplitCase {"LoneLf", "a\nb", Lines {"a", "b"}},
        SplitCase {"Mixed", "a\r\nb\rc\nd", Lines {"a", "b", "c", "d"}},
        SplitCase {"FinalCrLfMakesNoLine", "a\r\n", Lines {"a"}},
        SplitCase {"FinalCrMakesNoLine", "a\r", Lines {"a"}},
        SplitCase {"FinalLfMakesNoLine", "a\n", Lines {"a"}},
        SplitCase {"TwoFinalEndsMakeOneEmptyLine", "a\r\n\r\n", Lines {"a", ""}},
        SplitCase {"OnlyALineEnd", "\n", Lines {""}},
        SplitCase {"LfThenCrAreTwoEnds", "a\n\rb", Lines {"a", "", "b"}},
        SplitCase {"CrThenCrLfAreTwoEnds", "a\r\r\nb", Lines {"a", "", "b"}},
        SplitCase {"NulEndsTheText", QByteArray("a\nb\0c\nd", 7), Lines {"a", "b"}},
        SplitCase {"NulFirstGivesNoLines", QByteArray("\0abc", 4), Lines {}},
        SplitCase {"NulAfterCr", QByteArray("x\r\0y", 4), Lines {"x"}},
        SplitCase {"DoubleByteCharactersKept", "\x83\x41\x8A\xBF\n\x83\x5C",
            Lines {"\x83\x41\x8A\xBF", "\x83\x5C"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(TextLinesFromLines, TakesEachLineWhole)
{
    // The CR inside the first line stays, since lines handed over one by one are not split again.
    const TextLines lines = TextLines::FromLines({"a\rb", "", "c"});
    EXPECT_EQ(linesOf(lines), (Lines {"a\rb", "", "c"}));
}

// A block of lines for parsing, the text shared.
TEST(TextLinesLines, GivesTheLinesFromTheFirstUpToTheEnd)
{
    const TextLines lines = TextLines::FromBytes("a\nb\r\nc\rd");
    EXPECT_EQ(linesOf(lines.Lines(0, 4)), (Lines {"a", "b", "c", "d"}));
    EXPECT_EQ(linesOf(lines.Lines(1, 3)), (Lines {"b", "c"}));
    EXPECT_TRUE(lines.Lines(2, 2).isEmpty());
    EXPECT_TRUE(TextLines().Lines(0, 0).isEmpty());
}

TEST(ReadTextLines, ReadsTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.md5");
    QByteArray text;
    Lines expected;
    for (int i = 0; i < 20000; ++i) {
        const std::string line = "line " + std::to_string(i);
        // The three line ends take turns. Each line starts with "l", so a lone CR is never
        // followed by an LF and cannot turn into a CR LF.
        text += QByteArray::fromStdString(line) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
        expected.push_back(line);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing writes out what is still buffered; without it the read below could miss the end of
    // the text.
    file.close();
    EXPECT_EQ(linesOf(ReadTextLines(path)), expected);
}

TEST(ReadTextLines, UnreadablePathRaisesFileOpenErrorWithThePath)
{
    QTemporaryDir dir;
    // The second path is the folder itself: it exists, but it must fail with the same error as a
    // missing file.
    for (const QString& path : {dir.filePath(QString::fromUtf8("存在しない.md5")), dir.path()}) {
        try {
            ReadTextLines(path);
            ADD_FAILURE() << "no failure for " << path.toStdString();
        } catch (const EFOpenError& error) {
            EXPECT_EQ(error.Message(), "ファイル " + path.toStdString() + " は開けません");
        }
    }
}

// A FIFO would keep the open waiting for a writer, and a device such as /dev/zero would be read
// until memory runs out (the test links /dev/null, which behaves alike here and cannot do that).
// Both are refused at once. Should the open wait after all, the test writes to the FIFO itself
// after a while, so that it fails instead of hanging.
TEST(ReadTextLines, AFifoOrADeviceIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.filePath("device.ini");
    ASSERT_TRUE(QFile::link("/dev/null", device));
    for (const QString& path : {fifo, device}) {
        // The read runs on its own thread so that the test can time it. An exception other than
        // EFOpenError is kept in the future and thrown again by get().
        auto read = std::async(std::launch::async, [path]() -> std::string {
            try {
                ReadTextLines(path);
                return "(read)";
            } catch (const EFOpenError& error) {
                return error.Message();
            }
        });
        if (read.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << "the open of " << path.toStdString() << " waits";
            // Opening the FIFO for writing lets a waiting reader continue, and closing it at the
            // end of this block gives that reader its end of file. Otherwise get() below would
            // wait forever.
            QFile writer(path);
            writer.open(QIODevice::WriteOnly);
        }
        EXPECT_EQ(read.get(), "ファイル " + path.toStdString() + " は開けません");
    }
}

} // namespace
