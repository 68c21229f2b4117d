// The check's results: a row's result from its value and the name it gives, how names meet
// paths, and the files that no row holds.
#include "lists/CheckResults.h"

#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Must stay above Files: objects at namespace scope are built in the order of their definitions,
// and the table sorts with this collation while it is built. The checkers get the same one,
// because a binary search works only in the order the list was sorted in.
const TCollation Japanese(QLocale(QLocale::Japanese, QLocale::Japan));

// Becomes the last part of each parameterised test's name, so the names must be unique within a
// suite and hold only letters, digits and underscores. It is generic because the CheckCase and
// NameCase suites share it.
const auto caseName = [](const auto& info) { return std::string(info.param.name); };

// A hex value made of one repeated digit: 64 digits make 256 bits, the default row width below,
// and 32 digits make 128 bits.
QByteArray Digits(char digit, qsizetype count = 64)
{
    return QByteArray(count, digit);
}

// Main-list files in ascending value order, as the comparison sorts them.
class FileTable : public TCheckFiles
{
public:
    struct TFile
    {
        QByteArray path;
        // Empty for a file whose value has not been computed.
        QByteArray value;
    };

    // The sort is stable, so files of equal value keep the order given: of the two files valued
    // Digits('5'), /data/dl/sub/a.txt stays before /data/other/a.txt.
    FileTable(std::vector<TFile> files)
        : files_(std::move(files))
    {
        const TValueOrder order(Japanese);
        std::stable_sort(files_.begin(), files_.end(),
            [&](const TFile& a, const TFile& b) { return order.Compare(a.value, b.value) < 0; });
    }

    qsizetype FileCount() const override { return qsizetype(files_.size()); }
    QByteArrayView PathBytes(qsizetype file) const override { return files_[file].path; }
    QByteArrayView Value(qsizetype file) const override { return files_[file].value; }

    // A negative index means no file and gives a null string. QString compares null and empty as
    // equal, so a case can expect "" for it.
    QString PathOf(qsizetype file) const { return file < 0 ? QString() : PathText(file); }

private:
    // Changed only by the constructor, so file indexes and the views handed out stay valid as long
    // as the table lives. An index counts in sorted order, not in the order of the braces.
    std::vector<TFile> files_;
};

// A folder that was downloaded and checked, a few files elsewhere, and one file of the same name
// in two folders.
const FileTable Files({
    {"/data/dl/good.iso", Digits('1')}, {"/data/dl/corrupt.iso", Digits('2')},
    {"/data/dl/renamed-new.iso", Digits('4')}, {"/data/dl/sub/a.txt", Digits('5')},
    {"/data/other/a.txt", Digits('5')}, {"/data/win/base.txt", Digits('6')},
    {"/elsewhere/x/sub/deep.txt", Digits('7')}, {"/data/dl/md5only.bin", Digits('8', 32)},
    {"/data/dl/never.bin", ""}, {"/data/dl/dup.txt", Digits('9')},
    {"/data/far/dup.txt", Digits('a')},
    {"/data/dl/\xE6\x97\xA5\xE6\x9C\xAC.txt", Digits('b')}, // 日本.txt
});

// One list row with what the checker must answer. The last field has a default, so a case of
// ordinary width can leave it out.
struct CheckCase
{
    const char* name;
    QByteArray value;
    QByteArray fileName; // Shift-JIS, as a list gives it
    // Empty when the row comes with no folder, as for pasted text.
    QString listFolder;
    TCheckResult result;
    // Path of the file found by value, or "" for none.
    QString matched;
    // Path of the file found by name when no file had the value, or "" for none.
    QString named;
    // Width of the row's value. It matters when the named file has another value: against the 32
    // digits of md5only.bin, a row of 256 bits gives NotComputed, but one of 128 bits gives
    // Mismatch.
    std::uint32_t bits = 256;
};

class CheckTest : public testing::TestWithParam<CheckCase>
{
};

TEST_P(CheckTest, GivesTheRowsResultTheMatchedFileAndTheFileBearingItsName)
{
    const CheckCase& c = GetParam();
    // The last argument says that the values ascend, which FileTable's sort ensures.
    TChecker checker(Files, Japanese, true);
    // The row takes the width before the folder, unlike the field order of CheckCase.
    const TRowVerdict verdict = checker.Check({c.value, c.fileName, c.bits, c.listFolder});
    EXPECT_EQ(CheckResultText(verdict.result), CheckResultText(c.result));
    EXPECT_EQ(Files.PathOf(verdict.matchedFile), c.matched);
    EXPECT_EQ(Files.PathOf(verdict.namedFile), c.named);
}

const QString dl = QStringLiteral("/data/dl");

// The value is decisive first. Digits('4') belongs to renamed-new.iso, so a row calling it
// renamed-old.iso is Renamed, while a fitting name or an empty one gives Ok. If no file has the
// value, the name decides: Digits('3') is in no file, so corrupt.iso is a Mismatch, never.bin with
// its empty value is NotComputed, and deleted.iso, found neither way, is Missing. No case expects
// both a matched and a named file.
INSTANTIATE_TEST_SUITE_P(Results, CheckTest,
    testing::Values(
        CheckCase {"Good", Digits('1'), "good.iso", dl, TCheckResult::Ok, "/data/dl/good.iso", ""},
        CheckCase {"GoodInUpperCase", Digits('A'), "dup.txt", "/data/far", TCheckResult::Ok,
            "/data/far/dup.txt", ""},
        CheckCase {
            "GnuTextForm", Digits('1'), " good.iso", dl, TCheckResult::Ok, "/data/dl/good.iso", ""},
        CheckCase {
            "DotSlash", Digits('1'), "./good.iso", dl, TCheckResult::Ok, "/data/dl/good.iso", ""},
        CheckCase {"ShiftJisName", Digits('b'), "\x93\xfa\x96\x7b.txt", dl, TCheckResult::Ok,
            "/data/dl/日本.txt", ""},
        CheckCase {"Corrupted", Digits('3'), "corrupt.iso", dl, TCheckResult::Mismatch, "",
            "/data/dl/corrupt.iso"},
        CheckCase {"CorruptedShiftJisName", Digits('3'), "\x93\xfa\x96\x7b.txt", dl,
            TCheckResult::Mismatch, "", "/data/dl/日本.txt"},
        CheckCase {"Deleted", Digits('c'), "deleted.iso", dl, TCheckResult::Missing, "", ""},
        CheckCase {"Renamed", Digits('4'), "renamed-old.iso", dl, TCheckResult::Renamed,
            "/data/dl/renamed-new.iso", ""},
        CheckCase {"NameIsCaseSensitive", Digits('1'), "GOOD.ISO", dl, TCheckResult::Renamed,
            "/data/dl/good.iso", ""},
        CheckCase {"NeverComputed", Digits('e'), "never.bin", dl, TCheckResult::NotComputed, "",
            "/data/dl/never.bin"},
        CheckCase {"OtherAlgorithm", Digits('e'), "md5only.bin", dl, TCheckResult::NotComputed, "",
            "/data/dl/md5only.bin"},
        // As wide as the file's value: a value that differs.
        CheckCase {"OtherValueOfTheSameWidth", Digits('e', 32), "md5only.bin", dl,
            TCheckResult::Mismatch, "", "/data/dl/md5only.bin", 128},
        CheckCase {
            "ValueOnlyRowFound", Digits('1'), "", "", TCheckResult::Ok, "/data/dl/good.iso", ""},
        CheckCase {"ValueOnlyRowNotFound", Digits('c'), "", "", TCheckResult::Missing, "", ""},
        CheckCase {"EmptyValueMatchesNothing", "", "never.bin", dl, TCheckResult::NotComputed, "",
            "/data/dl/never.bin", 0},
        CheckCase {"PastedBaseName", Digits('6'), "base.txt", "", TCheckResult::Ok,
            "/data/win/base.txt", ""},
        CheckCase {"WindowsBaseNameElsewhere", Digits('6'), "base.txt", dl, TCheckResult::Ok,
            "/data/win/base.txt", ""},
        CheckCase {"WindowsBackslashes", Digits('5'), ".\\sub\\a.txt", "/data", TCheckResult::Ok,
            "/data/dl/sub/a.txt", ""},
        CheckCase {
            "SubName", Digits('5'), "sub/a.txt", dl, TCheckResult::Ok, "/data/dl/sub/a.txt", ""},
        CheckCase {"SubNameElsewhere", Digits('7'), "sub/deep.txt", dl, TCheckResult::Ok,
            "/elsewhere/x/sub/deep.txt", ""},
        CheckCase {"ComponentsWhole", Digits('7'), "ub/deep.txt", dl, TCheckResult::Renamed,
            "/elsewhere/x/sub/deep.txt", ""},
        CheckCase {"NameOutsideTheFolder", Digits('5'), "../other/a.txt", dl, TCheckResult::Ok,
            "/data/other/a.txt", ""},
        // Two files with the row's value: the one bearing its name, best placed, is named.
        CheckCase {"SameValueInFolder", Digits('5'), "a.txt", "/data/other", TCheckResult::Ok,
            "/data/other/a.txt", ""},
        CheckCase {"SameValueUnderFolder", Digits('5'), "a.txt", dl, TCheckResult::Ok,
            "/data/dl/sub/a.txt", ""},
        // Two files of one name in two folders: the one in the list's folder, else the first.
        CheckCase {"TwoOfOneNameInFolder", Digits('d'), "dup.txt", dl, TCheckResult::Mismatch, "",
            "/data/dl/dup.txt"},
        CheckCase {"TwoOfOneNameOtherFolder", Digits('d'), "dup.txt", "/data/far",
            TCheckResult::Mismatch, "", "/data/far/dup.txt"},
        CheckCase {"TwoOfOneNamePasted", Digits('d'), "dup.txt", "", TCheckResult::Mismatch, "",
            "/data/dl/dup.txt"},
        CheckCase {"AbsoluteName", Digits('d'), "/data/far/dup.txt", dl, TCheckResult::Mismatch, "",
            "/data/far/dup.txt"}),
    caseName);

TEST(CheckTest, SearchesADescendingListAndRunsMessagesAfterEachMiss)
{
    std::vector<FileTable::TFile> files;
    // The QByteArray keeps the literal's closing NUL out of the loop; looping over the bare
    // literal would add a seventeenth file.
    for (char digit : QByteArray("0123456789abcdef"))
        files.push_back({"/d/" + QByteArray(1, digit), Digits(digit)});
    const FileTable ascending(files);
    // Shows the sorted table backwards without copying it: of 16 files, index 0 is the table's 15.
    // Paths and values must be mirrored alike, or an index would pair one file's path with
    // another's value.
    struct Descending : TCheckFiles
    {
        // Only a reference, so the table must outlive this view.
        const FileTable& table;
        explicit Descending(const FileTable& t)
            : table(t)
        {
        }
        qsizetype FileCount() const override { return table.FileCount(); }
        QByteArrayView PathBytes(qsizetype f) const override
        {
            return table.PathBytes(FileCount() - 1 - f);
        }
        QByteArrayView Value(qsizetype f) const override
        {
            return table.Value(FileCount() - 1 - f);
        }
    } descending(ascending);
    int misses = 0;
    // The false tells the checker that the values descend; with true the search would turn to the
    // wrong half after a miss.
    TChecker checker(descending, Japanese, false, [&misses] { ++misses; });
    for (char digit : QByteArray("0123456789ABCDEF")) {
        // With no file name the value alone decides, so a hit is Ok and cannot be Renamed.
        const TRowVerdict verdict = checker.Check({Digits(digit), "", 256, {}});
        EXPECT_EQ(verdict.result, TCheckResult::Ok);
        // The index counts in the reversed order, so it must be read through the same view. The
        // sought digits may be upper case while the stored ones are lower case.
        EXPECT_EQ(descending.Value(verdict.matchedFile), Digits(digit).toLower());
    }
    // The first probe cannot hit for all sixteen values, so some searches must miss. The exact
    // number is compared in the test of the probes further down.
    EXPECT_GT(misses, 0);
    // One digit short of the value of /d/0: a mere prefix is no match.
    EXPECT_EQ(checker.FindFileByValue(Digits('0', 63)), -1);
}

namespace {

// Files in a plain table, in the order given.
class FilesInOrder : public TCheckFiles
{
public:
    // Keeps the values unsorted, so the caller decides the arrangement.
    explicit FilesInOrder(std::vector<QByteArray> values)
        : values_(std::move(values))
    {
    }
    qsizetype FileCount() const override { return qsizetype(values_.size()); }
    // One path serves for every file because only the search by value is tried on this table.
    QByteArrayView PathBytes(qsizetype) const override { return "/d/f"; }
    QByteArrayView Value(qsizetype file) const override { return values_[std::size_t(file)]; }

private:
    std::vector<QByteArray> values_;
};

} // namespace

// The search reaches the file, and runs as many messages, as the binary search over the values
// themselves, also among runs of equal values (in any letter case) and in a list out of order.
TEST(CheckTest, FindsTheFileTheProbesOfTheBinarySearchReach)
{
    // A fixed seed gives the same values in each run, so a failure can be repeated.
    QRandomGenerator random(11);
    std::vector<QByteArray> values;
    for (int i = 0; i < 300; ++i) {
        // 300 draws from 0 to 59 give "00" to "3b", so runs of equal values are certain.
        QByteArray value = QByteArray::number(random.bounded(60), 16).rightJustified(2, '0');
        if (random.bounded(3) == 0)
            value = value.toUpper();
        // Adds some three-digit values, such as "0ae" beside "0a", so that one value can be the
        // start of another.
        if (random.bounded(5) == 0)
            value += 'e';
        values.push_back(value);
    }
    const TValueOrder order(Japanese);
    for (const char* arrangement : {"ascending", "descending", "unsorted"}) {
        std::vector<QByteArray> arranged = values;
        // The unsorted list counts as ascending: the search then has no order to rely on, but must
        // still take the same path as the reference.
        const bool ascending = std::strcmp(arrangement, "descending") != 0;
        if (std::strcmp(arrangement, "unsorted") != 0)
            std::stable_sort(arranged.begin(), arranged.end(), [&](const auto& a, const auto& b) {
                return ascending ? order.Compare(a, b) < 0 : order.Compare(a, b) > 0;
            });
        const FilesInOrder files(arranged);
        int misses = 0;
        const TChecker checker(files, Japanese, ascending, [&misses] { ++misses; });
        // Sought numbers from 60 to 69 are beyond those drawn, so these searches find nothing.
        for (int sought = 0; sought < 70; ++sought) {
            // For 10 these are "0a" and "0AE"; the second can meet a stored "0ae" only if letter
            // case is ignored.
            for (QByteArray value : {QByteArray::number(sought, 16).rightJustified(2, '0'),
                     QByteArray::number(sought, 16).rightJustified(2, '0').toUpper() + "E"}) {
                int expectedMisses = 0;
                // The reference result: the plain binary search with the same order and direction,
                // comparing the values directly and counting its own misses.
                const qsizetype expected = FindValueRow(
                    files.FileCount(),
                    [&](qsizetype file) { return order.Compare(value, files.Value(file)); },
                    ascending, [&expectedMisses] { ++expectedMisses; });
                // One checker serves all the searches of an arrangement and its callback keeps
                // adding to this counter, so it starts again from zero for each value.
                misses = 0;
                EXPECT_EQ(checker.FindFileByValue(value), expected)
                    << arrangement << " " << value.constData();
                EXPECT_EQ(misses, expectedMisses) << arrangement << " " << value.constData();
            }
        }
    }
}

struct NameCase
{
    const char* name;
    QString path;
    QString rowName;
    QString listFolder;
    // How closely the path bears the name; None when it does not.
    TNameFit fit;
};

class NameFitTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(NameFitTest, TellsHowAPathBearsAName)
{
    const NameCase& c = GetParam();
    // As integers, a failure prints readable numbers for the enumeration.
    EXPECT_EQ(int(NameFit(c.path, c.rowName, c.listFolder)), int(c.fit));
}

// The name is resolved against the folder first: "../a.txt" in /d is /a.txt and so InFolder.
// Failing that, the path must end in a slash and the name, so /e/xa.txt does not bear a.txt, nor
// does the bare path a.txt. Folders are compared by whole components too: /dd/a.txt is not under
// /d.
INSTANTIATE_TEST_SUITE_P(Names, NameFitTest,
    testing::Values(NameCase {"InFolder", "/d/a.txt", "a.txt", "/d", TNameFit::InFolder},
        NameCase {"InRootFolder", "/a.txt", "a.txt", "/", TNameFit::InFolder},
        NameCase {"FolderWithSlash", "/d/s/a.txt", "s/a.txt", "/d/", TNameFit::InFolder},
        NameCase {"UnderFolder", "/d/s/a.txt", "a.txt", "/d", TNameFit::UnderFolder},
        NameCase {"Elsewhere", "/e/a.txt", "a.txt", "/d", TNameFit::Elsewhere},
        NameCase {"FolderPrefixIsNoFolder", "/dd/a.txt", "a.txt", "/d", TNameFit::Elsewhere},
        NameCase {"NoFolder", "/e/a.txt", "a.txt", "", TNameFit::Elsewhere},
        NameCase {"LastComponents", "/x/sub/a.txt", "sub/a.txt", "", TNameFit::Elsewhere},
        NameCase {"PartOfAComponent", "/e/xa.txt", "a.txt", "", TNameFit::None},
        NameCase {"WholePathIsNoComponentTail", "a.txt", "a.txt", "", TNameFit::None},
        NameCase {"LetterCaseCounts", "/d/A.txt", "a.txt", "/d", TNameFit::None},
        NameCase {"Parent", "/a.txt", "../a.txt", "/d", TNameFit::InFolder},
        NameCase {"DotComponents", "/d/s/a.txt", "s/./a.txt", "/d", TNameFit::InFolder},
        NameCase {"Absolute", "/d/a.txt", "/d/a.txt", "/x", TNameFit::InFolder},
        NameCase {"AbsoluteOther", "/x/d/a.txt", "/d/a.txt", "", TNameFit::None},
        NameCase {"Empty", "/d/a.txt", "", "/d", TNameFit::None},
        // A Linux name with a backslash bears the name the list gives for it ("\" read as "/").
        NameCase {
            "BackslashInPath", "/d/back\\slash.txt", "back/slash.txt", "/d", TNameFit::InFolder}),
    caseName);

TEST(CheckedNameTest, DropsOneLeadingBlankReadsBackslashesAsSlashesAndDropsALeadingDotSlash)
{
    // The order of the steps shows in the mixed cases: " ./a" loses its blank before the dot and
    // slash are seen, and ".\sub\a" has its backslashes turned before "./" is dropped. Each
    // removal happens once, so "././a" keeps one "./" and two blanks leave one.
    const std::pair<QString, QString> cases[]
        = {{" a.txt", "a.txt"}, {"  a", " a"}, {"sub\\a.txt", "sub/a.txt"}, {".\\sub\\a", "sub/a"},
            {"./a", "a"}, {" ./a", "a"}, {"a/./b", "a/./b"}, {"././a", "./a"}, {"", ""}, {" ", ""}};
    for (const auto& [fileName, checked] : cases)
        EXPECT_EQ(CheckedName(fileName), checked) << fileName.toStdString();
}

TEST(FilesNotInListTest, AreTheFilesWithAValueThatNoRowHoldsWhateverItsLetterCase)
{
    const FileTable files({{"/d/held", Digits('a')}, {"/d/held-upper", Digits('b')},
        {"/d/none", ""}, {"/d/extra", Digits('c')}, {"/d/extra2", Digits('d', 32)}});
    // The upper-case row holds /d/held and the lower-case one /d/held-upper. The 64 digits of 'd'
    // do not hold the 32 of /d/extra2, and the empty row does not matter to /d/none, which is left
    // out for having no value.
    const std::vector<QByteArray> rows {Digits('A'), Digits('b'), "", "not hex", Digits('d')};
    const std::vector<qsizetype> extra = FilesNotInList(
        files, qsizetype(rows.size()), [&](qsizetype row) { return QByteArrayView(rows[row]); });
    QStringList paths;
    for (const qsizetype file : extra)
        paths << files.PathOf(file);
    EXPECT_EQ(paths, QStringList({"/d/extra", "/d/extra2"}));
}

// A file is left out when the text its path shows is one of the paths: ASCII paths as they are,
// others as the file-name cell decodes them (so a Shift-JIS name and a UTF-8 one that read alike
// both go); near misses stay.
TEST(FilesWithoutPathsTest, LeavesOutTheFilesWhosePathTextIsGiven)
{
    // The values rise in the order written, so the table's sort leaves the files in this order,
    // and the expected list can follow it.
    const FileTable files({{"/d/a.txt", Digits('1')}, {"/d/A.txt", Digits('2')},
        {"/d/a.txt.bak", Digits('3')}, {"/d/\xE6\x97\xA5\xE6\x9C\xAC.txt", Digits('4')},
        {"/d/\x93\xFA\x96\x7B.txt", Digits('5')}, {"/e/\x93\xFA\x96\x7B.txt", Digits('6')},
        {"/d/b.txt", Digits('7')}});
    std::vector<qsizetype> all(std::size_t(files.FileCount()));
    for (qsizetype file = 0; file < files.FileCount(); ++file)
        all[std::size_t(file)] = file;
    // The last two are near misses of /d/b.txt: one lacks the ending, the other differs in letter
    // case.
    const QString given[] = {"/d/a.txt", "/d/日本.txt", "/d/b", "/d/B.txt"};
    // The views point into the strings above, which must live until the last call.
    const std::vector<QStringView> paths(std::begin(given), std::end(given));
    QStringList kept;
    for (const qsizetype file : FilesWithoutPaths(files, all, paths))
        kept << files.PathOf(file);
    // The one path /d/日本.txt removes both its UTF-8 and its Shift-JIS spelling, while the same
    // name in /e stays. The order of the files is kept.
    EXPECT_EQ(kept, QStringList({"/d/A.txt", "/d/a.txt.bak", "/e/日本.txt", "/d/b.txt"}));
    EXPECT_EQ(FilesWithoutPaths(files, all, {}), all);
}

// The second line depends on the result as well as on the value: the same 32 digits are shown as
// the file's value for a Mismatch, but as the only kind of value it has for NotComputed.
TEST(NamedFileDetailTest, NamesTheFileAndWhatValueItHas)
{
    const TNamedFile never {QStringLiteral("/d/a"), {}};
    const TNamedFile md5 {QStringLiteral("/d/b"), Digits('f', 32)};
    EXPECT_EQ(NamedFileDetail(md5, TCheckResult::Mismatch),
        "同名のファイル: /d/b\nその値: " + QString(32, u'f'));
    EXPECT_EQ(NamedFileDetail(md5, TCheckResult::NotComputed),
        "同名のファイル: /d/b\nMD5/XXH128 の値しかありません: " + QString(32, u'f'));
    EXPECT_EQ(NamedFileDetail(never, TCheckResult::NotComputed),
        "同名のファイル: /d/a\n値はまだ計算されていません");
}

} // namespace
