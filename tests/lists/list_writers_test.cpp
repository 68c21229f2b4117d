#include "DigestListPrinters.h"
#include "FakeList.h"
#include "KnownDigests.h"
#include "lists/ListFile.h"
#include "lists/ListWriters.h"
#include "lists/ParseDigestLines.h"
#include "lists/ResultsFile.h"
#include "platform/base/Exception.h"
#include "support/SmallFileSystem.h"
#include "support/TestNames.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// The first digest goes in as upper case, so a missing lower-casing step would show. d.txt is
// added once without a value and once with one: the md5sum-style lists give no line for a row
// without a value, so these six rows become five lines.
FakeList listOfEveryDigestType()
{
    FakeList list;
    list.add(u"/d/a.txt"_qs, QString::fromLatin1(md5Abc.toUpper()));
    list.add(u"/d/sub/b.txt"_qs, QString::fromLatin1(sha1Abc));
    list.add(u"/d/c.txt"_qs, QString::fromLatin1(sha256Abc));
    list.add(u"/d/d.txt"_qs, {});
    list.add(u"/d/d.txt"_qs, QString::fromLatin1(sha384Abc));
    list.add(u"/d/ア.txt"_qs, QString::fromLatin1(sha512Abc));
    return list;
}

// A file that cannot be opened gives a marker text instead of empty bytes, so a comparison fails
// visibly and a missing file is not mistaken for an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Opening with WriteOnly truncates what was there, and the QFile destructor flushes and closes, so
// the bytes are in the file on return. A failed ASSERT_TRUE leaves only this helper; the calling
// test goes on with its failure recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Two files named a.txt in different folders give two lines with the same name, because this
// format drops the folder. ":" and "\" separate nothing here, so "x:y\z.bin" is written whole and
// without an escape.
TEST(Md5sumListBytes, LowerCasedValueBlankAsteriskBaseNameAndCrLf)
{
    FakeList list;
    list.add(u"/data/a.txt"_qs, QString::fromLatin1(md5Abc.toUpper()));
    list.add(u"/data/not yet.txt"_qs, {});
    list.add(u"/other/a.txt"_qs, QString::fromLatin1(sha1Abc));
    list.add(u"/data/x:y\\z.bin"_qs, QString::fromLatin1(md5Empty));
    EXPECT_EQ(Md5sumListBytes(list),
        md5Abc + " *a.txt\r\n" + sha1Abc + " *a.txt\r\n" + md5Empty + " *x:y\\z.bin\r\n");
}

TEST(Md5sumListBytes, ShiftJisNamesAndOnlyAsciiLettersLowerCased)
{
    FakeList list;
    // The katakana's second byte is 0x41 ("A"); lower-casing must not turn it into 0x61.
    list.add(u"/d/ア.txt"_qs, u"ABアＦ"_qs);
    // Lower-casing touches ASCII "A" to "Z" only: the full-width letter keeps its bytes 0x82 0x65,
    // although it has a lower-case form of its own.
    EXPECT_EQ(Md5sumListBytes(list), QByteArray("ab\x83\x41\x82\x65 *\x83\x41.txt\r\n"));
}

// Names as the file system holds them: UTF-8, Shift-JIS from an unpacked archive, bytes that are
// neither, and names holding line ends.
struct NameCase
{
    const char* name;
    // The raw bytes of the path, given to addBytes, since several of these names are not valid
    // UTF-8 and could not pass through a QString unchanged.
    QByteArray path;
    // Whether the whole line starts with a backslash, the mark that tells a reader to unescape the
    // name.
    bool escaped;
    QByteArray sjisName; // the name as written in the Shift-JIS list, escaped where it must be
    QByteArray utf8Name;
};

// Only a line feed or carriage return in the name turns escaping on; "a\nb" spelled with a real
// backslash and an "n" stays as it is. Once escaping is on, backslashes are doubled too, so the
// name "new", line feed, "line\" is written as "new\nline\\" behind a leading backslash.
const NameCase nameCases[] = {
    {"ascii", "/d/a b.txt", false, "a b.txt", "a b.txt"},
    {"utf8 japanese", "/d/\xE3\x82\xA2.txt", false, "\x83\x41.txt", "\xE3\x82\xA2.txt"},
    // With "?" for the character that code page 932 lacks, the name would name no file.
    {"utf8 outside code page", "/d/\xE2\x82\xAC?", false, "\xE2\x82\xAC?", "\xE2\x82\xAC?"},
    {"utf8 replacement chars", "/d/bad\xEF\xBF\xBD", false, "bad\xEF\xBF\xBD", "bad\xEF\xBF\xBD"},
    {"utf8 byte-order mark", "/d/\xEF\xBB\xBFx", false, "\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
    {"ascii question mark", "/d/a?.txt", false, "a?.txt", "a?.txt"},
    {"shift-jis", "/d/\x83\x41.txt", false, "\x83\x41.txt", "\x83\x41.txt"},
    {"invalid", "/d/bad\xFF\xFE", false, "bad\xFF\xFE", "bad\xFF\xFE"},
    {"folder not utf8", "/\xFF/a", false, "a", "a"},
    {"backslash alone", "/d/a\\nb", false, "a\\nb", "a\\nb"},
    {"line feed", "/d/new\nline\\", true, "new\\nline\\\\", "new\\nline\\\\"},
    {"carriage return", "/d/cr\rname", true, "cr\\rname", "cr\\rname"},
    // ソ ends in 0x5C in Shift-JIS; escaped byte by byte, as md5sum reads the line.
    {"trail backslash", "/d/\xE3\x82\xBD\n", true, "\x83\x5C\x5C\\n", "\xE3\x82\xBD\\n"},
    {"invalid with line feed", "/d/\x83\x5C\n", true, "\x83\x5C\x5C\\n", "\x83\x5C\x5C\\n"},
};

// Builds the expected line around md5Abc. The escape mark stands before the digest, not before the
// name, and the default line end is that of the Shift-JIS list; callers pass "\n" for the UTF-8
// one.
QByteArray lineFor(bool escaped, const QByteArray& name, const char* lineEnd = "\r\n")
{
    return (escaped ? "\\" : "") + md5Abc + " *" + name + lineEnd;
}

TEST(Md5sumListBytes, NamesByTheirBytesAndLineEndsEscaped)
{
    for (const NameCase& c : nameCases) {
        FakeList list;
        list.addBytes(c.path, QString::fromLatin1(md5Abc));
        EXPECT_EQ(Md5sumListBytes(list), lineFor(c.escaped, c.sjisName)) << c.name;
        // The UTF-8 list names files relative to a folder, so passing the file's own folder ("/d"
        // for "/d/a b.txt") leaves just the base name, which is what utf8Name holds.
        const QByteArray folder = c.path.first(c.path.lastIndexOf('/'));
        EXPECT_EQ(Md5sumUtf8ListBytes(list, folder), lineFor(c.escaped, c.utf8Name, "\n"))
            << c.name;
        // The parser gives back the native name from the written line.
        const digestListArray back
            = ParseDigestLines(TextLines::FromBytes(Md5sumUtf8ListBytes(list, folder)), TAWKStr());
        // The size must be certain before back[0] is read, hence an assertion that ends the test.
        // The name is then compared with the raw bytes of the path, so an escaped line feed has to
        // come back as a real one.
        ASSERT_EQ(back.size(), 1u) << c.name;
        EXPECT_EQ(back[0].fileName, c.path.sliced(c.path.lastIndexOf('/') + 1)) << c.name;
    }
}

TEST(Md5sumUtf8ListBytes, SameLinesAsTheShiftJisListInUtf8EndedByLineFeeds)
{
    FakeList list = listOfEveryDigestType();
    // A second row for the same file, with a letter outside ASCII in its value: "AB" becomes "ab"
    // while U+00C9 is only encoded, as 0xC3 0x89. Both rows are written, since equal names are not
    // merged.
    list.add(u"/d/ア.txt"_qs, u"AB\u00C9"_qs);
    EXPECT_EQ(Md5sumUtf8ListBytes(list, "/d"),
        md5Abc + " *a.txt\n" + sha1Abc + " *sub/b.txt\n" + sha256Abc + " *c.txt\n" + sha384Abc
            + " *d.txt\n" + sha512Abc + " *\xE3\x82\xA2.txt\nab\xC3\x89 *\xE3\x82\xA2.txt\n");
    EXPECT_TRUE(Md5sumUtf8ListBytes(FakeList(), "/d").isEmpty());
}

// Names for `cd FOLDER && sha256sum -c LIST`: the path below the list's folder, "/" between its
// folders; a file elsewhere by its whole path.
TEST(Md5sumUtf8ListBytes, NamesArePathsRelativeToTheListsFolder)
{
    FakeList list;
    for (const QString& path : {u"/w/list/a.txt"_qs, u"/w/list/sub/deeper/b.txt"_qs,
             u"/w/listing/c.txt"_qs, u"/elsewhere/d.txt"_qs, u"/w/list/../e.txt"_qs})
        list.add(path, QString::fromLatin1(md5Abc));
    // The folder may come with or without its closing slash. "/w/listing/c.txt" begins with the
    // text "/w/list" but is not below that folder, so it keeps its whole path; the match has to
    // end at a slash. "/w/list/../e.txt" becomes "../e.txt", as the prefix is cut off without
    // resolving the "..".
    for (const QByteArray folder : {"/w/list", "/w/list/"}) {
        EXPECT_EQ(Md5sumUtf8ListBytes(list, folder),
            lineFor(false, "a.txt", "\n") + lineFor(false, "sub/deeper/b.txt", "\n")
                + lineFor(false, "/w/listing/c.txt", "\n")
                + lineFor(false, "/elsewhere/d.txt", "\n") + lineFor(false, "../e.txt", "\n"));
    }
}

TEST(Md5sumListBytes, NoValuesGiveNoBytes)
{
    FakeList list;
    list.add(u"/d/a"_qs, {});
    EXPECT_TRUE(Md5sumListBytes(list).isEmpty());
}

// Unlike the md5sum-style lists, CSV keeps a row without a value and writes its empty cells as "".
// The value keeps its upper case, a quote inside a cell is doubled, and the euro sign, which code
// page 932 lacks, becomes "?".
TEST(CsvListBytes, HeaderAsShownThenEveryRowQuoted)
{
    FakeList list;
    list.captions[3] = u"サイズ↓"_qs;
    list.add(u"/d/say \"hi\".txt"_qs, u"ABCD"_qs, u"MD5"_qs);
    list.add(u"/d/€"_qs, {});
    const QByteArray header = "\"\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\",\"\x92\x6C\","
                              "\"\x83\x5E\x83\x43\x83\x76\",\"\x83\x54\x83\x43\x83\x59\x81\xAB\","
                              "\"\x83\x5E\x83\x43\x83\x80\x83\x58\x83\x5E\x83\x93\x83\x76\"\r\n";
    const QByteArray rows
        = "\"/d/say \"\"hi\"\".txt\",\"ABCD\",\"MD5\",\"3\",\"2024/05/06 7:08:10\"\r\n"
          "\"/d/?\",\"\",\"\",\"3\",\"2024/05/06 7:08:10\"\r\n";
    EXPECT_EQ(CsvListBytes(list), header + rows);
}

TEST(CsvListBytes, PathsByTheirBytesWithLineEndsInsideTheField)
{
    FakeList list;
    // Two captions instead of the default five give two cells in each row: the number of captions
    // sets the number of columns.
    list.captions = {u"ファイル名"_qs, u"値"_qs};
    // This path is not valid UTF-8 as a whole, because of 0x83 and 0xFF, so its bytes go out
    // unconverted, even the folder part that would be valid UTF-8 by itself. Only the quote is
    // doubled.
    list.addBytes("/\xE3\x82\xA2/\x83\x41\"\xFF", u"AB"_qs);
    list.addBytes("/d/new\nline\r", u"\"ア\""_qs);
    EXPECT_EQ(CsvListBytes(list),
        QByteArray("\"\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\",\"\x92\x6C\"\r\n"
                   "\"/\xE3\x82\xA2/\x83\x41\"\"\xFF\",\"AB\"\r\n"
                   "\"/d/new\nline\r\",\"\"\"\x83\x41\"\"\"\r\n"));
}

TEST(CsvListBytes, QuotesInCaptionsAreNotDoubled)
{
    // No row is added, and the header line is still written.
    FakeList list;
    list.captions = {u"a\"b"_qs, u"c"_qs};
    EXPECT_EQ(CsvListBytes(list), QByteArray("\"a\"b\",\"c\"\r\n"));
}

// A cell that a spreadsheet would run as a formula is written with "'" in front, in the main list's
// CSV (a path, a type cell) and in the results file (a name from the list); other cells stay as
// they are.
struct FormulaCellCase
{
    const char* name;
    QString cell;
    QByteArray written; // inside the quotes
};

class CsvFormulaCell : public testing::TestWithParam<FormulaCellCase>
{
};

TEST_P(CsvFormulaCell, IsWrittenAsTextInEveryCsv)
{
    const FormulaCellCase& c = GetParam();
    FakeList list;
    list.captions = {u"ファイル名"_qs, u"値"_qs, u"タイプ"_qs};
    list.add(c.cell, u"ABCD"_qs, c.cell);
    const QByteArray quoted = '"' + c.written + '"';
    const QByteArray header = "\"\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\",\"\x92\x6C\","
                              "\"\x83\x5E\x83\x43\x83\x76\"\r\n";
    EXPECT_EQ(CsvListBytes(list), header + quoted + ",\"ABCD\"," + quoted + "\r\n");

    const TResultsLine line {"ab", "128", c.cell, "", "ファイルなし", ""};
    for (const TResultsEncoding encoding : {TResultsEncoding::Utf8, TResultsEncoding::ShiftJis}) {
        const QByteArray bytes = ResultsCsvBytes({line}, encoding);
        EXPECT_TRUE(bytes.contains(",\"128\"," + quoted + ",\"\",")) << bytes.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, CsvFormulaCell,
    testing::Values(FormulaCellCase {"Equals", u"=HYPERLINK(\"http://x\",\"y\")"_qs,
                        "'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")"},
        FormulaCellCase {"Plus", u"+1"_qs, "'+1"}, FormulaCellCase {"Minus", u"-1+2"_qs, "'-1+2"},
        FormulaCellCase {"At", u"@SUM(A1)"_qs, "'@SUM(A1)"},
        FormulaCellCase {"Tab", u"\tx"_qs, "'\tx"}, FormulaCellCase {"Cr", u"\rx"_qs, "'\rx"},
        FormulaCellCase {"FormulaSignInside", u"a=b+c-d@e"_qs, "a=b+c-d@e"},
        FormulaCellCase {"Path", u"/d/=x"_qs, "/d/=x"},
        FormulaCellCase {"Number", u"123"_qs, "123"},
        FormulaCellCase {"LeadingQuote", u"'x"_qs, "'x"}, FormulaCellCase {"Empty", {}, ""}),
    NameCasesBy([](const FormulaCellCase& c) { return std::string(c.name); }));

// The search for the dot starts after the last slash, so "/d/my.folder/list" gets the extension
// appended and its folder is left alone. Only the last dot counts ("a.b.c" gives "a.b.csv"), and a
// name ending in a dot loses that dot before the new extension is added.
TEST(ReplaceExtension, ReplacesFromTheLastDotOfTheName)
{
    const struct
    {
        const char16_t* path;
        const char16_t* extension;
        const char16_t* expected;
    } cases[] = {
        {u"/d/list.txt", u".md5", u"/d/list.md5"},
        {u"/d/list", u".md5", u"/d/list.md5"},
        {u"/d/list.md5", u".md5", u"/d/list.md5"},
        {u"/d/list.md5", u".csv", u"/d/list.csv"},
        {u"/d/a.b.c", u".csv", u"/d/a.b.csv"},
        {u"/d/my.folder/list", u".md5", u"/d/my.folder/list.md5"},
        {u"/d/my.folder/list.txt", u".md5", u"/d/my.folder/list.md5"},
        // On Linux ":" and "\" are part of a name.
        {u"/d/x:y.txt", u".md5", u"/d/x:y.md5"},
        {u"/d/x.y\\list", u".md5", u"/d/x.md5"},
        {u"/d/list.", u".md5", u"/d/list.md5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            ReplaceExtension(QStringView(c.path).toString(), QStringView(c.extension).toString()),
            QStringView(c.expected).toString())
            << QStringView(c.path).toString().toStdString();
    }
}

// Without a slash the whole text is the name, and a path that ends in a slash has an empty one.
TEST(BaseName, PartAfterTheLastSlash)
{
    EXPECT_EQ(BaseName(u"/d/e/a.txt"_qs), u"a.txt"_qs);
    EXPECT_EQ(BaseName(u"a.txt"_qs), u"a.txt"_qs);
    EXPECT_EQ(BaseName(u"/d/c:\\x.txt"_qs), u"c:\\x.txt"_qs);
    EXPECT_EQ(BaseName(u"/d/"_qs), QString());
}

TEST(WriteListFile, ReplacesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"list.md5"_qs);
    // The old contents are longer than the new ones, so a write that did not shorten the file
    // would leave a visible tail.
    writeFile(path, "old contents that are longer");
    WriteListFile(path, "new\r\n");
    EXPECT_EQ(readFile(path), QByteArray("new\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {u"list.md5"_qs});
}

// The failure names the path first, then the system's reason.
void expectCreateError(const QString& path, const QByteArray& bytes, int reason)
{
    try {
        WriteListFile(path, bytes);
        ADD_FAILURE() << "no failure for " << path.toStdString();
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(),
            "ファイル " + path.toStdString() + " を作成できません。" + std::strerror(reason));
    }
}

TEST(WriteListFile, FolderThatCannotHoldTheFileRaisesCreateError)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(u"plain"_qs), "x");
    expectCreateError(dir.filePath(u"plain/list.md5"_qs), "abc", ENOTDIR);
    expectCreateError(dir.filePath(u"missing/list.md5"_qs), "abc", ENOENT);
}

// A write that fails part-way (here the file-size limit, which holds for root too) must leave the
// old file as it was and no temporary file behind.
TEST(WriteListFile, FailedWriteLeavesTheOldFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"list.md5"_qs);
    const QByteArray old = "old list\r\n";
    writeFile(path, old);

    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    expectCreateError(path, QByteArray(100000, 'x'), EFBIG);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {u"list.md5"_qs});
}

// Zero-padding gives each name the same length up to 999999, so a line takes 32 + 2 + 15 + 2 = 51
// bytes. Three rows make 153 bytes and 100000 rows make 5100000, which is what the full-disk cases
// rely on.
FakeList md5sumListOfRows(int rows)
{
    FakeList list;
    for (int row = 0; row < rows; ++row)
        list.add(
            u"/d/file-%1.bin"_qs.arg(row, 6, 10, QLatin1Char('0')), QString::fromLatin1(md5Abc));
    return list;
}

// A list saved on a file system that is full, or too small for the list, as a disk is: the write
// fails inside the file (ENOSPC), and a good list that stood there must stay byte for byte.
struct FullDiskCase
{
    const char* name;
    std::size_t fileSystemBytes;
    bool filled; // all space taken before the save
    int rows;
    // Selects the expected outcome: the new bytes stand in the file, or the save raises the create
    // error and the old bytes remain.
    bool fits;
};

class WriteListFileOnAFullDisk : public testing::TestWithParam<FullDiskCase>
{
};

TEST_P(WriteListFileOnAFullDisk, NeverReplacesTheOldListWithLess)
{
    const FullDiskCase& c = GetParam();
    const TSmallFileSystem disk(c.fileSystemBytes);
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    const QString path = disk.FilePath(u"list.md5"_qs);
    const QByteArray old = Md5sumListBytes(md5sumListOfRows(3));
    writeFile(path, old);
    if (c.filled)
        disk.Fill();
    const QByteArray bytes = Md5sumListBytes(md5sumListOfRows(c.rows));
    if (c.fits) {
        WriteListFile(path, bytes);
        EXPECT_EQ(readFile(path), bytes);
    } else {
        expectCreateError(path, bytes, ENOSPC);
        EXPECT_EQ(readFile(path), old);
    }
    EXPECT_EQ(disk.Entries(), QStringList {u"list.md5"_qs});
}

// The 153 bytes of three rows fit easily into 64 KiB unless the space is taken beforehand. The
// last case needs no filling: about 5.1 million bytes cannot fit into 1 MiB, so the write runs out
// of space after it has begun.
INSTANTIATE_TEST_SUITE_P(Lists, WriteListFileOnAFullDisk,
    testing::Values(FullDiskCase {"ThreeRowsWithRoom", 64 * 1024, false, 3, true},
        FullDiskCase {"ThreeRowsOnAFullDisk", 64 * 1024, true, 3, false},
        FullDiskCase {"ManyRowsOnAFullDisk", 64 * 1024, true, 100000, false},
        FullDiskCase {"ManyRowsTooLargeForTheDisk", 1024 * 1024, false, 100000, false}),
    NameCasesBy([](const FullDiskCase& c) { return std::string(c.name); }));

// A saved Shift-JIS list loads back as one entry per row with a value. Names that code page 932
// lacks keep their UTF-8 bytes in the list; "Poznań" and "Tokyō" end in a byte that is a
// Shift-JIS lead byte, and the list still loads, every row.
TEST(WriteListFile, SavedShiftJisListReadsBackAsOneEntryPerLine)
{
    FakeList utf8Names;
    utf8Names.add(u"/d/Poznań"_qs, QString::fromLatin1(md5Abc));
    utf8Names.add(u"/d/Tokyō"_qs, QString::fromLatin1(sha1Abc));
    utf8Names.add(u"/d/ア.txt"_qs, QString::fromLatin1(sha256Abc));
    struct Case
    {
        const char* name;
        FakeList list;
        digestListArray expected;
    };
    const Case cases[] = {
        {"every digest type", listOfEveryDigestType(),
            {{md5Abc, "128", "a.txt"}, {sha1Abc, "160", "b.txt"}, {sha256Abc, "256", "c.txt"},
                {sha384Abc, "384", "d.txt"}, {sha512Abc, "512", "\x83\x41.txt"}}},
        {"UTF-8 names ending in a lead byte", utf8Names,
            {{md5Abc, "128", "Pozna\xC5\x84"}, {sha1Abc, "160", "Toky\xC5\x8D"},
                {sha256Abc, "256", "\x83\x41.txt"}}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"list.md5"_qs);
        WriteListFile(path, Md5sumListBytes(c.list));
        EXPECT_EQ(ParseDigestLines(ReadListFile(path), TAWKStr()), c.expected) << c.name;
    }
}

TEST(WriteListFile, SavedUtf8ListReadsBackInShiftJis)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"list.md5"_qs);
    FakeList list;
    list.add(u"/d/ア.txt"_qs, QString::fromLatin1(md5Abc));
    list.add(u"/d/new\nline"_qs, QString::fromLatin1(sha1Abc));
    // "ソ" is 0x83 0x5C in Shift-JIS: its second byte is no backslash of the escaped form.
    list.add(u"/d/ソ\\\n"_qs, QString::fromLatin1(sha256Abc));
    WriteListFile(path, Md5sumUtf8ListBytes(list, "/d"));
    // The third name is written in UTF-8 with its backslash doubled and its line feed as "\n". In
    // Shift-JIS that would be 0x83 followed by three 0x5C and "n"; unescaping those bytes one by
    // one would pair the character's own 0x5C with the next and lose a backslash. The expected
    // name still has both 0x5C bytes before the line feed.
    const digestListArray expected {{md5Abc, "128", "\x83\x41.txt"}, {sha1Abc, "160", "new\nline"},
        {sha256Abc, "256", "\x83\x5C\\\n"}};
    EXPECT_EQ(ParseDigestLines(ReadListFile(path), TAWKStr()), expected);
}

// GNU md5sum and sha256sum check a list the program saved (ASCII names), when they are installed.
TEST(WriteListFile, SavedListIsCheckedByCoreutils)
{
    const struct
    {
        const char* tool;
        QByteArray value;
    } checks[] = {{"md5sum", md5Abc}, {"sha256sum", sha256Abc}};
    for (const auto& check : checks) {
        const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(check.tool));
        // The skip leaves the whole test, so a missing md5sum also ends the sha256sum round.
        if (tool.isEmpty())
            GTEST_SKIP() << check.tool << " is not installed";
        QTemporaryDir dir;
        writeFile(dir.filePath(u"a b.txt"_qs), "abc");
        writeFile(dir.filePath(u"empty"_qs), "");
        FakeList list;
        list.add(dir.filePath(u"a b.txt"_qs), QString::fromLatin1(check.value.toUpper()));
        // This file has no value and so no line in the list, which is why the tool's output names
        // only "a b.txt".
        list.add(dir.filePath(u"empty"_qs), {});
        WriteListFile(dir.filePath(u"list.md5"_qs), Md5sumListBytes(list));

        QProcess process;
        // The list holds base names, so the tool finds the file only when it runs inside that
        // folder.
        process.setWorkingDirectory(dir.path());
        // With --strict a badly formed line also makes the exit code non-zero; without it the tool
        // would only warn.
        process.start(tool, {u"-c"_qs, u"--strict"_qs, u"list.md5"_qs});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray("a b.txt: OK\n")) << check.tool;
    }
}

} // namespace

namespace {

// Each algorithm's list as its own tool writes it, so that its checker reads it: the first five
// as md5sum always has, b3sum's and b2sum's without the "*" (b3sum refuses it), xxhsum's XXH3
// tagged and every line ended by LF alone (xxhsum reads a CR as part of the name), CRC32 as an
// .sfv list, and a list of several algorithms tagged; each with its extension.
TEST(Md5sumListBytes, EachAlgorithmsRowsAsItsToolWritesThem)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<QString, QString>> rows; // base name, type text
        QByteArray expected;
        QString extension;
    } cases[] = {
        {"md5", {{u"a"_qs, u"MD5"_qs}}, "abcdef01 *a\r\n", u".md5"_qs},
        {"sha256", {{u"a"_qs, u"SHA256"_qs}}, "abcdef01 *a\r\n", u".sha256"_qs},
        {"sha384", {{u"a"_qs, u"SHA384"_qs}}, "abcdef01 *a\r\n", u".sha384"_qs},
        {"sha3", {{u"a b"_qs, u"SHA3-256"_qs}}, "abcdef01  a b\n", u".sha3-256"_qs},
        {"blake3", {{u"a"_qs, u"BLAKE3"_qs}, {u"x\\y"_qs, u"BLAKE3"_qs}},
            "abcdef01  a\n\\abcdef01  x\\\\y\n", u".b3"_qs},
        {"blake2b", {{u"a"_qs, u"BLAKE2b"_qs}}, "abcdef01  a\n", u".b2"_qs},
        {"sha224", {{u"a"_qs, u"SHA224"_qs}}, "abcdef01  a\n", u".sha224"_qs},
        {"xxh128", {{u"a"_qs, u"XXH128"_qs}}, "abcdef01  a\n", u".xxh128"_qs},
        {"xxh3", {{u"a"_qs, u"XXH3"_qs}}, "XXH3 (a) = abcdef01\n", u".xxh3"_qs},
        {"crc32", {{u"a b"_qs, u"CRC32"_qs}}, "a b ABCDEF01\n", u".sfv"_qs},
        {"several", {{u"a"_qs, u"MD5"_qs}, {u"b"_qs, u"BLAKE2b"_qs}},
            "MD5 (a) = abcdef01\nBLAKE2b (b) = abcdef01\n", u".txt"_qs},
    };
    for (const auto& c : cases) {
        FakeList list;
        for (const auto& [name, type] : c.rows)
            list.add(u"/d/"_qs + name, u"ABCDEF01"_qs, type);
        list.add(u"/d/none"_qs, {}, {});
        EXPECT_EQ(Md5sumListBytes(list), c.expected) << c.name;
        EXPECT_EQ(SavedListExtension(list), c.extension) << c.name;
    }
    EXPECT_EQ(SavedListExtension(FakeList()), u".md5"_qs);
}

TEST(DigestLine, TaggedAndGnuLinesEscapeAsCoreutils)
{
    const struct
    {
        QByteArray name;
        TListLayout layout;
        QByteArray expected;
    } cases[] = {
        {"a", TListLayout::Gnu, "ab  a"},
        {"x\\y", TListLayout::Gnu, "\\ab  x\\\\y"},
        {"n\nl", TListLayout::Tagged, "\\SHA256 (n\\nl) = ab"},
        {"x\\y", TListLayout::Tagged, "\\SHA256 (x\\\\y) = ab"},
        // md5sum's own line keeps a backslash as the md5sum layout always has.
        {"x\\y", TListLayout::Md5sum, "ab *x\\y"},
        {"c\rr", TListLayout::Md5sum, "\\ab *c\\rr"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigestLine("ab", c.name, TDigestAlgorithm::SHA256, c.layout), c.expected)
            << c.expected.toStdString();
}

} // namespace
