// Reading a list file: the text before the first NUL, UTF-8 detected and converted to Shift-JIS,
// UTF-16 with a byte-order mark converted too.
#include "DigestListPrinters.h"
#include "KnownDigests.h"
#include "lists/ListFile.h"
#include "lists/ListFileBlocks.h"
#include "lists/ParseDigestLines.h"
#include "platform/base/Exception.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace {

struct TextCase
{
    const char* name;
    QByteArray bytes;
    // What IsUtf8ListText must answer. It stays false for UTF-16, although such text is converted
    // too.
    bool utf8;
    QByteArray sjis;
};

class ListTextAsSjisTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(ListTextAsSjisTest, DetectsUtf8AndUtf16AndConvertsThem)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(IsUtf8ListText(c.bytes), c.utf8);
    EXPECT_EQ(ListTextAsSjis(c.bytes), c.sjis);
}

// The text is cut at the first NUL before UTF-8 is looked for, so bytes behind it neither make the
// text UTF-8 nor spoil it. A UTF-8 mark settles the question even when bad bytes follow, each of
// which becomes "?". A character outside the code page also becomes one "?", however many bytes it
// had. Inputs holding a NUL give their length, as QByteArray would otherwise stop there. Marks
// stand in literals of their own because a hex escape swallows the hex digits after it, such as
// the "a" of "abc".
INSTANTIATE_TEST_SUITE_P(Texts, ListTextAsSjisTest,
    testing::Values(TextCase {"Ascii", "abc *a.txt\r\n", false, "abc *a.txt\r\n"},
        TextCase {"ShiftJis", "x *\x83\x41.txt\r\n", false, "x *\x83\x41.txt\r\n"},
        TextCase {"Utf8Japanese", "x *\xE3\x82\xA2.txt\r\n", true, "x *\x83\x41.txt\r\n"},
        TextCase {"Utf8OutsideCodePage", "x *\xF0\x9F\x98\x80\xC3\xA9\n", true, "x *??\n"},
        // Converted a megabyte at a time: characters across the cuts stay whole.
        TextCase {"Utf8OfSeveralMegabytes",
            "ab" + QByteArray("\xE3\x82\xA2\xC3\xA9").repeated(400000), true,
            "ab" + QByteArray("\x83\x41?").repeated(400000)},
        TextCase {"BomDropped",
            "\xEF\xBB\xBF"
            "abc\n",
            true, "abc\n"},
        TextCase {"OnlyTheFirstBomDropped",
            "\xEF\xBB\xBF\xEF\xBB\xBF"
            "a",
            true, "?a"},
        TextCase {"BomBeforeInvalidBytes",
            "\xEF\xBB\xBF"
            "a\xFF",
            true, "a?"},
        // One byte that is no UTF-8 keeps the whole text Shift-JIS.
        TextCase {
            "InvalidUtf8StaysShiftJis", "\xE3\x82\xA2\x83\x41", false, "\xE3\x82\xA2\x83\x41"},
        TextCase {"CutAtNul", QByteArray("ab\0\xE3\x82\xA2", 6), false, "ab"},
        TextCase {"Utf8BeforeNul", QByteArray("\xE3\x82\xA2\0\xFF", 5), true, "\x83\x41"},
        TextCase {"NulFirst", QByteArray("\0\xEF\xBB\xBF", 4), false, ""},
        TextCase {"Utf16LittleEndian", QByteArray("\xFF\xFEx\0 \0*\0\xA2\x30\r\0\n\0", 14), false,
            "x *\x83\x41\r\n"},
        TextCase {"Utf16BigEndian", QByteArray("\xFE\xFF\0x\0 \0*\x30\xA2\0\n", 12), false,
            "x *\x83\x41\n"},
        TextCase {"Utf16CutAtItsFirstZeroCharacter",
            QByteArray("\xFF\xFE"
                       "a\0\0\0b\0",
                8),
            false, "a"},
        TextCase {"Utf16WithoutAMarkIsCutAtNul", QByteArray("a\0b\0", 4), false, "a"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ListFileLines, SplitsTheConvertedText)
{
    // A CR, an LF or the pair ends one line. The last CR ends an empty third line, and no fourth
    // one begins after it.
    const TextLines lines = ListFileLines("\xEF\xBB\xBF\xE3\x82\xA2\r\xE3\x82\xA4\r\n\r");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QByteArrayView("\x83\x41"));
    EXPECT_EQ(lines[1], QByteArrayView("\x83\x43"));
    EXPECT_EQ(lines[2], QByteArrayView(""));
}

// A list saved as UTF-16 (as Windows editors offer it), with its mark, in either byte order.
TEST(ReadListFile, AUtf16ListGivesItsRows)
{
    const QString text = QString::fromLatin1(md5Abc) + u" *ア.txt\r\n"_qs
        + QString::fromLatin1(sha1Abc) + u" *b.txt\r\n"_qs;
    const digestListArray expected {{md5Abc, "128", "\x83\x41.txt"}, {sha1Abc, "160", "b.txt"}};
    for (const auto encoding : {QStringEncoder::Utf16LE, QStringEncoder::Utf16BE}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"list.md5"_qs);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The mark is required: without it the text would be cut at its first zero byte, as the
        // case Utf16WithoutAMarkIsCutAtNul shows.
        file.write(QStringEncoder(encoding, QStringEncoder::Flag::WriteBom)(text));
        // Closing writes out the buffered bytes, which the reader, opening the path by itself,
        // would otherwise miss.
        file.close();
        EXPECT_EQ(ParseDigestLines(ReadListFile(path), TAWKStr()), expected) << int(encoding);
    }
}

TEST(ReadListFile, ReadsTheFileOrRaisesTheOpenError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"list.md5"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(md5Abc + " *\xE3\x82\xA2\n");
    file.close();
    const TextLines lines = ReadListFile(path);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QByteArrayView(md5Abc + " *\x83\x41"));

    const QString missing = dir.filePath(u"missing.md5"_qs);
    try {
        ReadListFile(missing);
        // Reached only if nothing was thrown. An exception of another type isn't caught here and
        // fails the test as well.
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Message(), "ファイル " + missing.toStdString() + " は開けません");
    }
}

// A list read a piece at a time gives the entries of the list read and parsed whole (a UTF-8 or
// UTF-16 list as UTF-8, its names whole), whatever the pieces: lines ending in CR LF or CR alone,
// UTF-8 found only in a late piece, or not UTF-8 because of a late byte, a NUL, UTF-16, a line
// longer than a piece.
struct PiecesCase
{
    const char* name;
    QByteArray text;
};

// Lets a failure show the case's name instead of its text, which runs to thousands of bytes.
void PrintTo(const PiecesCase& c, std::ostream* out)
{
    *out << c.name;
}

class ListFileBlocksTest : public testing::TestWithParam<std::tuple<PiecesCase, qsizetype>>
{
};

QByteArray Repeated(const QByteArray& line, int times)
{
    return line.repeated(times);
}

TEST_P(ListFileBlocksTest, GivesTheEntriesOfTheWholeList)
{
    const auto& [c, pieceBytes] = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"list.md5"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.text);
    file.close();
    // The reference is made from the bytes in memory in one go, so no cut between pieces can
    // affect it.
    const TListFileText whole = ListFileTextAsWritten(c.text);
    TListFileBlocks blocks(path, {}, pieceBytes);
    ASSERT_EQ(blocks.Empty(), whole.lines.isEmpty());
    EXPECT_EQ(blocks.Encoding(), whole.utf8 ? TNameEncoding::Utf8 : TNameEncoding::ShiftJis);
    // Line feeds are counted in the converted text, where the cut at NUL has already been made:
    // CutAtNul has 20, not 21, and CrAlone has 0.
    EXPECT_EQ(blocks.LineFeeds(), ListTextAsSjis(c.text).count('\n'));
    digestListArray read;
    digestListArray entries;
    // Each call must leave only the new block's entries in the list, since the loop appends
    // everything it finds there; leftovers would show up as duplicates.
    while (blocks.Next(entries, TAWKStr()))
        for (size_t i = 0; i < entries.size(); ++i)
            read.Append(entries.Value(i), entries.FileName(i), entries.Bits(i));
    // The matcher has to know the encoding of the lines. In Shift-JIS the second byte of ソ is 5C,
    // the backslash, which must not be taken for the start of an escape; in UTF-8 no byte of a
    // longer character looks like ASCII.
    const TAWKStr matcher(whole.utf8 ? TMatchedText::Utf8 : TMatchedText::ShiftJis);
    EXPECT_EQ(
        read, whole.lines.isEmpty() ? digestListArray() : ParseDigestLines(whole.lines, matcher));
}

// 41 bytes, 32 of them digits, so 40 lines make 1640 bytes and pieces of 100 end at shifting
// places within the lines.
const QByteArray Md5Line = md5Abc + " *a.txt\r\n";
const QByteArray Utf8Line = md5Abc + " *\xE3\x82\xA2.txt\n";

// Each text is read with three piece sizes. Pieces of 1 byte separate every CR from its LF and
// split each multi-byte character; pieces of 100 hold a few short lines but not the one of 3035
// bytes. In Utf8OnlyLate the first 1640 bytes are plain ASCII, and in NoUtf8ForALateByte the FF
// comes after 40 valid lines, so the encoding can't be settled from the first small piece.
INSTANTIATE_TEST_SUITE_P(Lists, ListFileBlocksTest,
    testing::Combine(
        testing::Values(PiecesCase {"Md5sumCrLf", Repeated(Md5Line, 40)},
            PiecesCase {"CrAlone", Repeated(md5Abc + " *a\r", 40)},
            PiecesCase {"Bsd", Repeated("MD5 (a b) = " + md5Abc + "\n", 40)},
            PiecesCase {"FreeText", Repeated("see " + md5Abc + " or " + sha1Abc + "\n", 40)},
            PiecesCase {"Utf8WithAMark", "\xEF\xBB\xBF" + Repeated(Utf8Line, 40)},
            PiecesCase {"Utf8OnlyLate", Repeated(Md5Line, 40) + Utf8Line},
            PiecesCase {"NoUtf8ForALateByte", Repeated(Utf8Line, 40) + md5Abc + " *\xFF\n"},
            PiecesCase {"EscapedUtf8Name", Repeated("\\" + md5Abc + " *\xE3\x82\xBD\\\\n\n", 40)},
            PiecesCase {"ShiftJis", Repeated(md5Abc + " *\x83\x41\x83\x5C.txt\n", 40)},
            PiecesCase {"CutAtNul", Repeated(Md5Line, 20) + QByteArray(1, '\0') + Md5Line},
            PiecesCase {"NulFirst", QByteArray(1, '\0') + Md5Line},
            PiecesCase {"Utf8MarkThenNul",
                "\xEF\xBB\xBF" + Repeated(Utf8Line, 20) + QByteArray(1, '\0') + Utf8Line},
            PiecesCase {"Utf16",
                QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(
                    QString::fromLatin1(Repeated(Md5Line, 40)))},
            PiecesCase {"LineLongerThanAPiece",
                Md5Line + md5Abc + " *" + QByteArray(3000, 'n') + "\n" + Md5Line}),
        testing::Values(qsizetype(1), qsizetype(100), TListFileBlocks::PieceBytes)),
    [](const testing::TestParamInfo<std::tuple<PiecesCase, qsizetype>>& info) {
        // The piece size keeps the names of one text's three runs apart, as in "Bsd_1" and
        // "Bsd_100".
        return std::string(std::get<0>(info.param).name) + "_"
            + std::to_string(std::get<1>(info.param));
    });

TEST(ListFileBlocks, AFileThatCannotBeReadRaisesTheOpenError)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"missing.md5"_qs);
    try {
        // The constructor itself must raise the error, before any call of Next, with the same
        // message as ReadListFile.
        TListFileBlocks blocks(missing);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Message(), "ファイル " + missing.toStdString() + " は開けません");
    }
}

} // namespace
