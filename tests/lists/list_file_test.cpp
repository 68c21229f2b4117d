// Reading a list file: the text before the first NUL, UTF-8 detected and converted to Shift-JIS.
#include "DigestListPrinters.h"
#include "KnownDigests.h"
#include "lists/ListFile.h"
#include "platform/base/Exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace {

struct TextCase
{
    const char* name;
    QByteArray bytes;
    bool utf8;
    QByteArray sjis;
};

class ListTextAsSjisTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(ListTextAsSjisTest, DetectsUtf8AndConvertsIt)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(IsUtf8ListText(c.bytes), c.utf8);
    EXPECT_EQ(ListTextAsSjis(c.bytes), c.sjis);
}

INSTANTIATE_TEST_SUITE_P(Texts, ListTextAsSjisTest,
    testing::Values(TextCase {"Ascii", "abc *a.txt\r\n", false, "abc *a.txt\r\n"},
        TextCase {"ShiftJis", "x *\x83\x41.txt\r\n", false, "x *\x83\x41.txt\r\n"},
        TextCase {"Utf8Japanese", "x *\xE3\x82\xA2.txt\r\n", true, "x *\x83\x41.txt\r\n"},
        TextCase {"Utf8OutsideCodePage", "x *\xF0\x9F\x98\x80\xC3\xA9\n", true, "x *??\n"},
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
        TextCase {"NulFirst", QByteArray("\0\xEF\xBB\xBF", 4), false, ""}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ListFileLines, SplitsTheConvertedText)
{
    const TextLines lines = ListFileLines("\xEF\xBB\xBF\xE3\x82\xA2\r\xE3\x82\xA4\r\n\r");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QByteArrayView("\x83\x41"));
    EXPECT_EQ(lines[1], QByteArrayView("\x83\x43"));
    EXPECT_EQ(lines[2], QByteArrayView(""));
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
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Message(), "ファイル " + missing.toStdString() + " は開けません");
    }
}

} // namespace
