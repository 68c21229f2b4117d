// The in-memory INI store: reading and trimming, letter case, replacing in place, the written
// form, value parsing and the file itself.
#include "platform/base/Exception.h"
#include "platform/text/MemIniFile.h"
#include "platform/text/SjisCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Written(const TMemIniFile& store)
{
    return store.ToBytes().toStdString();
}

// The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

} // namespace

TEST(MemIniFileReading, TrimsLinesAndDropsCommentsEmptyLinesAndLinesBeforeTheFirstSection)
{
    // The input mixes CR LF, LF and CR, and control bytes are trimmed like spaces. The literal is
    // split after "\x01" because the "c" of "ctrl" would otherwise be read as another hex digit of
    // the escape.
    const TMemIniFile store = TMemIniFile::FromBytes("before=dropped\r\n"
                                                     "; comment before\r\n"
                                                     "  [ General ]  \r\n"
                                                     "\t key  =  value \t\r\n"
                                                     "\r\n"
                                                     "   ; indented comment\n"
                                                     "no equals sign  \n"
                                                     "\x01"
                                                     "ctrl=1\x02\n"
                                                     "empty=\r"
                                                     "[Form]\n"
                                                     "a=b=c");
    // The written form has CR LF everywhere and an empty line after each section. A line without
    // an equals sign is kept here, but the last check below shows that it cannot be read as a key.
    EXPECT_EQ(Written(store),
        "[General]\r\nkey=value\r\nno equals sign\r\nctrl=1\r\nempty=\r\n\r\n"
        "[Form]\r\na=b=c\r\n\r\n");
    EXPECT_EQ(store.ReadString("General", "key", "x"), "value");
    // A key with nothing after the equals sign is present, so its value is the empty text and not
    // the fallback.
    EXPECT_EQ(store.ReadString("General", "empty", "x"), "");
    // Only the first equals sign divides key and value.
    EXPECT_EQ(store.ReadString("Form", "a", "x"), "b=c");
    EXPECT_EQ(store.ReadString("General", "before", "missing"), "missing");
    EXPECT_EQ(store.ReadString("General", "no equals sign", "missing"), "missing");
}

TEST(MemIniFileReading, MatchesNamesWithoutLetterCase)
{
    TMemIniFile store = TMemIniFile::FromBytes("[GENERAL]\nOUTPUTLOWERCASE=0\n");
    EXPECT_EQ(store.ReadInteger("General", "outputLowerCase", 1), 0);
    // The line is replaced in place with the key in the writer's form; the header stays.
    store.WriteInteger("General", "outputLowerCase", 1);
    EXPECT_EQ(Written(store), "[GENERAL]\r\noutputLowerCase=1\r\n\r\n");
}

TEST(MemIniFileReading, TheLastOccurrenceOfASectionOrKeyIsReadAndReplaced)
{
    // The two headers differ only in case and so name the same section, but they are not merged:
    // only the last one is searched. A key that stands only in the first section therefore gives
    // the fallback.
    TMemIniFile store = TMemIniFile::FromBytes("[S]\nonlyFirst=1\nkey=a\n"
                                               "[s]\nkey=first\nKEY=last\n");
    EXPECT_EQ(store.ReadString("S", "key", "x"), "last");
    EXPECT_EQ(store.ReadString("S", "onlyFirst", "shadowed"), "shadowed");
    store.WriteString("S", "Key", "new");
    // The last section has no such key, so a line is added there and the one in the first section
    // keeps its 1.
    store.WriteString("S", "onlyFirst", "2");
    EXPECT_EQ(Written(store),
        "[S]\r\nonlyFirst=1\r\nkey=a\r\n\r\n"
        "[s]\r\nkey=first\r\nKey=new\r\nonlyFirst=2\r\n\r\n");
}

TEST(MemIniFileWriting, ReplacesInPlaceAndAppendsNewKeysAndSections)
{
    TMemIniFile store = TMemIniFile::FromBytes("[Form]\nunknown=7\nrestoreForm=0\nother=x\n");
    // A known key keeps its place between its neighbours, and true is written as 1. A new key goes
    // to the end of its section, and a new section after the existing ones.
    store.WriteBool("Form", "restoreForm", true);
    store.WriteInteger("Form", "mainFormTop", -12);
    store.WriteString("Font", "FontName", "ＭＳ ゴシック");
    // The store's bytes are Shift-JIS, so the expected font name is encoded before it is compared.
    EXPECT_EQ(store.ToBytes(),
        QByteArray("[Form]\r\nunknown=7\r\nrestoreForm=1\r\nother=x\r\nmainFormTop=-12\r\n\r\n"
                   "[Font]\r\nFontName=")
            + EncodeSjis(u"ＭＳ ゴシック") + "\r\n\r\n");
    EXPECT_EQ(store.ReadString("Font", "FontName", ""), "ＭＳ ゴシック");
}

TEST(MemIniFileWriting, AnEmptyStoreWritesNothing)
{
    // The key stands before any section header and is dropped with the comment, which leaves no
    // section to write.
    EXPECT_EQ(Written(TMemIniFile::FromBytes("; only a comment\nkey=value\n")), "");
}

TEST(MemIniFileNames, LettersInsideDoubleByteCharactersAreNotFolded)
{
    // 0x83 0x61 is one character ("ャ"); its second byte must not be folded to "A".
    const TMemIniFile store = TMemIniFile::FromBytes("[S]\n\x83\x61=1\n\x83\x41=2\n");
    // If single bytes were folded, 0x61 would become 0x41 and both keys would be the same. The
    // last one would then win, and this read would give 2.
    EXPECT_EQ(store.ReadInteger("S", DecodeSjis("\x83\x61"), 0), 1);
    EXPECT_EQ(store.ReadInteger("S", DecodeSjis("\x83\x41"), 0), 2);
}

struct IntegerCase
{
    const char* text;
    std::int32_t expected; // with the fallback 99
};

class MemIniFileIntegerTest : public testing::TestWithParam<IntegerCase>
{
};

TEST_P(MemIniFileIntegerTest, ReadsSignedDecimalAndHexadecimalOrTheFallback)
{
    // The text becomes the value of a real line, so trimming applies before the number is parsed:
    // "   12  " gives 12.
    const TMemIniFile store
        = TMemIniFile::FromBytes(QByteArray("[S]\nk=") + GetParam().text + "\n");
    EXPECT_EQ(store.ReadInteger("S", "k", 99), GetParam().expected) << GetParam().text;
}

// Decimal numbers must fit the signed 32-bit range, so 2147483648 gives the fallback. Hexadecimal
// may use all 32 bits and is taken as a bit pattern: $80000008 becomes -2147483640, while
// $100000000 needs a 33rd bit and fails. The whole text must be a number, so "42px" is refused and
// not cut to 42.
INSTANTIATE_TEST_SUITE_P(Texts, MemIniFileIntegerTest,
    testing::Values(IntegerCase {"31", 31}, IntegerCase {"-5", -5}, IntegerCase {"+7", 7},
        IntegerCase {"0x1F", 31}, IntegerCase {"0X1f", 31}, IntegerCase {"$1F", 31},
        IntegerCase {"-$10", -16}, IntegerCase {"2147483647", 2147483647},
        IntegerCase {"-2147483648", std::int32_t(-2147483647 - 1)}, IntegerCase {"2147483648", 99},
        IntegerCase {"-2147483649", 99}, IntegerCase {"$80000008", std::int32_t(0x80000008u)},
        IntegerCase {"$100000000", 99}, IntegerCase {"42px", 99}, IntegerCase {"", 99},
        IntegerCase {"-", 99}, IntegerCase {"$", 99}, IntegerCase {"0x", 99},
        IntegerCase {"1 2", 99}, IntegerCase {"yes", 99}, IntegerCase {"   12  ", 12}));

TEST(MemIniFileBooleans, AnyNonZeroIntegerIsTrueAndAWordGivesTheFallback)
{
    const TMemIniFile store = TMemIniFile::FromBytes("[S]\ntwo=2\nminus=-1\nzero=0\nword=yes\n");
    // The fallback is the opposite of the expected result in these three reads, so a value that
    // was not parsed cannot pass. The word is read with both fallbacks for the same reason.
    EXPECT_TRUE(store.ReadBool("S", "two", false));
    EXPECT_TRUE(store.ReadBool("S", "minus", false));
    EXPECT_FALSE(store.ReadBool("S", "zero", true));
    EXPECT_TRUE(store.ReadBool("S", "word", true));
    EXPECT_FALSE(store.ReadBool("S", "word", false));
    EXPECT_TRUE(store.ReadBool("S", "missing", true));
}

TEST(MemIniFileOnDisk, AMissingFileIsEmptyAndWritingItBackCreatesItEmpty)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("orvex.ini");
    // A missing file is no error when reading; it gives an empty store, and only UpdateFile
    // creates the file.
    const TMemIniFile store(path);
    EXPECT_EQ(Written(store), "");
    store.UpdateFile();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(FileBytes(path), "");
}

TEST(MemIniFileOnDisk, ReadsAndReplacesTheWholeFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("orvex.ini");
    {
        // The inner block closes the file, so its content is on disk before the store reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Font]\nFontName=" + EncodeSjis(u"ＭＳ ゴシック") + "\n; gone\n");
    }
    TMemIniFile store(path);
    EXPECT_EQ(store.ReadString("Font", "FontName", ""), "ＭＳ ゴシック");
    store.WriteInteger("Font", "FontSize", 9);
    store.UpdateFile();
    // The comment line is gone after the update: the file is written anew from the store, which
    // does not keep comments.
    EXPECT_EQ(FileBytes(path),
        "[Font]\r\nFontName=" + EncodeSjis(u"ＭＳ ゴシック") + "\r\nFontSize=9\r\n\r\n");
}

TEST(MemIniFileOnDisk, AFileThatCannotBeReadOrWrittenRaisesThePlatformErrors)
{
    QTemporaryDir folder;
    // A folder where the file should be cannot be read as a file.
    const QString folderPath = folder.filePath("orvex.ini");
    ASSERT_TRUE(QDir().mkdir(folderPath));
    try {
        // The constructor itself reads the file, so the error comes from here and no store exists
        // afterwards.
        TMemIniFile store(folderPath);
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Message(), "ファイル " + folderPath.toStdString() + " は開けません");
    }
    TMemIniFile store = TMemIniFile::FromBytes("[S]\nk=1\n");
    const QString unwritable = folder.filePath("missing/orvex.ini");
    // A store made from bytes has no file behind it, so the name is set before UpdateFile. The
    // parent folder does not exist, which makes the creation fail with ENOENT.
    store.SetFileName(unwritable);
    try {
        store.UpdateFile();
        FAIL() << "no error";
    } catch (const EFCreateError& error) {
        // Unlike the open error, this message ends with the system's reason for the failure.
        EXPECT_EQ(error.Message(),
            "ファイル " + unwritable.toStdString() + " を作成できません。" + std::strerror(ENOENT));
    }
}
