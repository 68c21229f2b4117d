// Saving the file list through the save dialog, and reading a saved list back through the window.
#include "lists/ListModelTexts.h"
#include "lists/ListWriters.h"
#include "main_window_fixture.h"
#include "support/TestNames.h"

#include <QAction>
#include <QProcess>
#include <cerrno>
#include <cstring>

namespace {

// A file that cannot be opened gives a marker instead of an empty array, so a missing list is not
// taken for an empty one and the failure output says which it was.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every test starts with two rows of which the first has a value, so the list types can be told
// apart by what they do with a row without one.
class SaveListTest : public MainWindowTest
{
protected:
    // Two files, the first digested with MD5 in upper case, the second never digested.
    void SetUp() override
    {
        // Set before the run, so that the cell holds upper case; the md5sum list must nevertheless
        // be written in lower case.
        options.outputLowerCase = false;
        Drop({WriteFile(QStringLiteral("in/abc.txt"), "abc"),
            WriteFile(QStringLiteral("in/b.txt"))});
        // The run covers the selected rows, so b.txt stays without a value.
        SelectOnly({0});
        RunWith(QStringLiteral("MD5"));
    }

    // Answers the save dialog with a name and a file type, then chooses the menu item.
    void SaveAs(const QString& typedName, int typeIndex)
    {
        // Both answers have to be queued before the trigger, since the dialog takes them while the
        // item's handler runs.
        dialogs->fileAnswers.push_back(typedName);
        dialogs->fileTypeAnswers.push_back(typeIndex);
        form.SaveMenuItem->trigger();
    }
};

// What an md5sum list of the first type holds for the first file: value in lower case, a blank and
// an asterisk, the name without its folder, and CR LF.
const QByteArray AbcMd5Line = "900150983cd24fb0d6963f7d28e17f72 *abc.txt\r\n";

// Cancelling is enough here, because the dialog is recorded as it was set up, whatever the answer.
TEST_F(SaveListTest, DialogIsSetUpForTheThreeListTypes)
{
    dialogs->fileAnswers.push_back(std::nullopt);
    form.SaveMenuItem->trigger();
    ASSERT_EQ(dialogs->fileDialogsShown.size(), 1u);
    const TFileDialog& shown = dialogs->fileDialogsShown.front();
    EXPECT_EQ(shown.kind, TFileDialog::TKind::Save);
    EXPECT_EQ(shown.title, QStringLiteral("Orvex - リストの保存"));
    ASSERT_EQ(shown.types.size(), 3u);
    EXPECT_EQ(shown.types[0].label, QStringLiteral("GNU md5sum 互換(*.md5)"));
    EXPECT_EQ(shown.types[0].pattern, QStringLiteral("*.md5"));
    EXPECT_EQ(shown.types[1].label, QStringLiteral("カンマ区切り(*.csv)"));
    EXPECT_EQ(shown.types[1].pattern, QStringLiteral("*.csv"));
    // Has the same pattern as the first type, so the type index, not the extension, decides which
    // of the two is written.
    EXPECT_EQ(shown.types[2].label, QStringLiteral("GNU md5sum 互換 UTF-8(*.md5)"));
    EXPECT_EQ(shown.types[2].pattern, QStringLiteral("*.md5"));
    EXPECT_EQ(shown.typeIndex, 1);
    // The dialog asks about replacing the name as typed. If the type's extension changes that
    // name, the question falls to the program, as a later test shows.
    EXPECT_TRUE(shown.overwritePrompt);
    EXPECT_TRUE(shown.defaultExtension.isEmpty());
    EXPECT_EQ(shown.initialFolder, QDir::currentPath());
    // The label already ends with a pattern in brackets, and the filter text gets it once more
    // behind a blank.
    EXPECT_EQ(FileTypeFilter(shown.types[0]), QStringLiteral("GNU md5sum 互換(*.md5) (*.md5)"));
}

// After a cancel there is neither a file nor a message.
TEST_F(SaveListTest, CancelWritesNothing)
{
    dialogs->fileAnswers.push_back(std::nullopt);
    form.SaveMenuItem->trigger();
    EXPECT_TRUE(QDir(Path(QString())).entryList({QStringLiteral("*.md5")}).isEmpty());
    EXPECT_TRUE(dialogs->boxes.empty());
}

// A name as typed, the type chosen with it (counted from 1) and the name the file must end up
// with.
struct ExtensionCase
{
    const char* typed;
    int typeIndex;
    const char* written;
};

class SaveExtensionTest : public SaveListTest, public ::testing::WithParamInterface<ExtensionCase>
{
};

// The type decides the extension. A name without one gets it and another one is replaced:
// "list.txt" saved as type 1 and "list.csv" saved as type 3 both become "list.md5".
TEST_P(SaveExtensionTest, WritesTheTypesExtensionAndKeepsTheNameInTheDialog)
{
    const ExtensionCase& c = GetParam();
    SaveAs(Path(QString::fromUtf8(c.typed)), c.typeIndex);
    const QString written = Path(QString::fromUtf8(c.written));
    EXPECT_TRUE(QFileInfo::exists(written)) << c.written;
    // The dialog keeps the name really written, not the one typed, so its next opening starts from
    // the right file.
    EXPECT_EQ(form.OrvexSaveDialog.fileName, written);
    EXPECT_EQ(form.OrvexSaveDialog.typeIndex, c.typeIndex);
    EXPECT_TRUE(dialogs->boxes.empty()) << dialogs->Texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, SaveExtensionTest,
    ::testing::Values(ExtensionCase {"list.txt", 1, "list.md5"},
        ExtensionCase {"list", 1, "list.md5"}, ExtensionCase {"list.md5", 1, "list.md5"},
        ExtensionCase {"list.md5", 2, "list.csv"}, ExtensionCase {"list", 2, "list.csv"},
        ExtensionCase {"list.txt", 3, "list.md5"}, ExtensionCase {"list.csv", 3, "list.md5"}),
    NameCasesBy([](const ExtensionCase& c) {
        // The type number is part of the test's name because typed names repeat: "list.md5" comes
        // with types 1 and 2, and test names must be unique.
        return std::string(c.typed) + "_as_type" + std::to_string(c.typeIndex);
    }));

// b.txt has no value, so it gets no line at all, not one with an empty value.
TEST_F(SaveListTest, Md5sumListHoldsOnlyRowsWithValues)
{
    SaveAs(Path(QStringLiteral("list.md5")), 1);
    EXPECT_EQ(ReadAll(Path(QStringLiteral("list.md5"))), AbcMd5Line);
}

// The two md5sum types differ only in the encoding of names outside ASCII.
TEST_F(SaveListTest, Md5sumTypesWriteShiftJisAndUtf8Names)
{
    Drop({WriteFile(QStringLiteral("in/ア.txt"), "abc")});
    // Digests the new third row alone; the first keeps its value, so both lists hold two entries.
    SelectOnly({2});
    RunWith(QStringLiteral("MD5"));
    SaveAs(Path(QStringLiteral("sjis.md5")), 1);
    SaveAs(Path(QStringLiteral("utf8.md5")), 3);
    // In Shift-JIS the character is the bytes 83 41. The second one is also the ASCII letter A, so
    // the name must not be taken apart byte by byte.
    EXPECT_EQ(ReadAll(Path(QStringLiteral("sjis.md5"))),
        AbcMd5Line + "900150983cd24fb0d6963f7d28e17f72 *\x83\x41.txt\r\n");
    // The list for other tools names the files from the folder it is saved in, lines ended by LF.
    EXPECT_EQ(ReadAll(Path(QStringLiteral("utf8.md5"))),
        "900150983cd24fb0d6963f7d28e17f72 *in/abc.txt\n"
        "900150983cd24fb0d6963f7d28e17f72 *in/\xE3\x82\xA2.txt\n");

    // Either list loads back with the name in Shift-JIS.
    const std::pair<const char*, QByteArray> lists[]
        = {{"sjis.md5", "\x83\x41.txt"}, {"utf8.md5", "in/\x83\x41.txt"}};
    for (const auto& [list, name] : lists) {
        // Reads the file with the parser and leaves the digest list window out of it. Entry 1 is
        // the non-ASCII name; from the UTF-8 list it keeps its folder part "in/".
        const digestListArray entries = form.LoadDigestListFile(Path(QString::fromLatin1(list)));
        ASSERT_EQ(entries.size(), 2u) << list;
        EXPECT_EQ(entries[1].fileName, name) << list;
    }
}

// The UTF-8 list of a tree with subfolders, saved in the tree, is what other tools verify there.
TEST_F(SaveListTest, Utf8ListOfATreeIsVerifiedByCoreutilsAndPerlsShasum)
{
    // Drops the rows made by SetUp, so that the list holds the files of this test alone.
    form.fileList->Clear();
    WriteFile(QStringLiteral("tree/top.txt"), "top");
    WriteFile(QStringLiteral("tree/sub/ア b.txt"), "sub");
    WriteFile(QStringLiteral("tree/sub/deeper/c.txt"), "deeper");
    // Lies beside the tree, so its entry must lead out of the folder the list is saved in and
    // still be found from there.
    WriteFile(QStringLiteral("elsewhere.txt"), "outside the tree");
    // The dropped folder brings in its files at all depths: three from the tree, plus the single
    // file, make the four rows counted below.
    Drop({Path(QStringLiteral("tree")), Path(QStringLiteral("elsewhere.txt"))});
    form.fileListView->SelectAllRows();
    RunWith(QStringLiteral("SHA256"));
    SaveAs(Path(QStringLiteral("tree/SHA256SUMS")), 3);
    // A list of SHA-256 values is named for them, not ".md5".
    const QString list = Path(QStringLiteral("tree/SHA256SUMS.sha256"));
    ASSERT_TRUE(QFileInfo::exists(list));
    for (const QStringList& command :
        {QStringList {QStringLiteral("sha256sum"), QStringLiteral("-c")},
            QStringList {QStringLiteral("shasum"), QStringLiteral("-a"), QStringLiteral("256"),
                QStringLiteral("-c")}}) {
        QProcess check;
        // The names in the list are relative to its folder, so the tools must run there.
        check.setWorkingDirectory(Path(QStringLiteral("tree")));
        check.start(command.first(), command.mid(1) << QStringLiteral("SHA256SUMS.sha256"));
        // Gives up after 30 seconds. It also fails if the program could not be started, so both
        // tools have to be installed where this runs.
        ASSERT_TRUE(check.waitForFinished(30000)) << command.first().toStdString();
        const QByteArray out = check.readAllStandardOutput();
        // The exit code is 0 if every listed file was found and matched. The count of OK lines
        // adds that no file was left out of the list.
        EXPECT_EQ(check.exitCode(), 0)
            << out.toStdString() << check.readAllStandardError().toStdString();
        EXPECT_EQ(out.count(": OK\n"), 4) << out.toStdString();
    }
}

// Unlike the md5sum lists, this one keeps the row without a value, gives the full path and takes
// the value in the upper case of its cell. Lines are compared by their beginning, as the time
// stamp that follows differs from run to run.
TEST_F(SaveListTest, CsvListHoldsEveryRowWithItsCells)
{
    SaveAs(Path(QStringLiteral("list.csv")), 2);
    const QList<QByteArray> lines = ReadAll(Path(QStringLiteral("list.csv"))).split('\n');
    ASSERT_EQ(lines.size(), 4); // header, two rows, and the empty rest after the last CR LF
    EXPECT_TRUE(lines[1].startsWith("\"" + Path(QStringLiteral("in/abc.txt")).toUtf8()
        + "\",\"900150983CD24FB0D6963F7D28E17F72\",\"MD5\",\"3\","));
    EXPECT_TRUE(lines[2].startsWith(
        "\"" + Path(QStringLiteral("in/b.txt")).toUtf8() + "\",\"\",\"\",\"0\","));
}

// The typed name is free, but the extension of the type turns it into a file that exists. The
// dialog could not ask about that one, so the program does, before writing. A refusal leaves the
// old content and a yes replaces it.
TEST_F(SaveListTest, AnotherExistingFileNamedByTheNewExtensionIsReplacedOnlyWhenAllowed)
{
    const QString existing = WriteFile(QStringLiteral("list.md5"), "keep me");
    dialogs->confirmAnswers.push_back(false);
    SaveAs(Path(QStringLiteral("list.txt")), 1);
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].text, OverwriteQuestion(existing));
    EXPECT_EQ(dialogs->boxes[0].title, QStringLiteral("Orvex - リストの保存"));
    EXPECT_EQ(ReadAll(existing), "keep me");

    dialogs->confirmAnswers.push_back(true);
    SaveAs(Path(QStringLiteral("list.txt")), 1);
    EXPECT_EQ(ReadAll(existing), AbcMd5Line);

    dialogs->confirmAnswers.push_back(false);
    SaveAs(Path(QStringLiteral("list.csv")), 3);
    // One question for each of the three saves; the yes to the second is not remembered for the
    // third.
    EXPECT_EQ(dialogs->boxes.size(), 3u);
    EXPECT_EQ(dialogs->boxes.back().text, OverwriteQuestion(existing));
}

// The typed name already has the type's extension, so the file replaced is the very one the
// dialog's own overwrite prompt covers. A second question would be a repeat.
TEST_F(SaveListTest, ANameTheDialogAlreadyAskedAboutIsNotAskedAgain)
{
    const QString existing = WriteFile(QStringLiteral("list.md5"), "old");
    SaveAs(existing, 1);
    EXPECT_TRUE(dialogs->boxes.empty());
    EXPECT_EQ(ReadAll(existing), AbcMd5Line);
}

// The folder does not exist, so creating the file fails with ENOENT. The box names the full path
// and the system's reason, and the list keeps its two rows.
TEST_F(SaveListTest, FileThatCannotBeCreatedIsReportedAndNothingChanges)
{
    const QString blocked = Path(QStringLiteral("no-such-folder/list.md5"));
    SaveAs(blocked, 1);
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].icon, TMessageIcon::Stop);
    EXPECT_EQ(dialogs->boxes[0].text,
        QStringLiteral("ファイル %1 を作成できません。%2.").arg(blocked, std::strerror(ENOENT)));
    EXPECT_EQ(Rows(), 2);
}

// The writers name a file by the bytes the file system gave; other lists give their cell's UTF-8.
TEST_F(SaveListTest, WritersReadTheFileListsNativePathsAndItsShownTexts)
{
    // Makes a file whose name is Shift-JIS bytes, which are not valid UTF-8, so the raw name and
    // the shown text cannot be the same bytes.
    const QByteArray sjis = WriteNativeFile("\x83\x41.txt");
    DropNative({sjis});
    const TListModelTexts fileList(*form.fileList);
    EXPECT_EQ(fileList.pathBytes(2), sjis);
    EXPECT_EQ(fileList.cell(2, 0), Path(u"ア.txt"_qs));
    // The cast picks the treatment for any list model. Without knowledge of native paths it takes
    // the cell's text as UTF-8, which here is not the name on disk.
    const TListModelTexts anyList(static_cast<const TListModel&>(*form.fileList));
    EXPECT_EQ(anyList.pathBytes(2), Path(u"ア.txt"_qs).toUtf8());
}

// Round trip through the writer and the parser. The bit count is not in the file: 32 hex digits at
// 4 bits each give 128.
TEST_F(SaveListTest, SavedListLoadsBackThroughTheWindowsParser)
{
    SaveAs(Path(QStringLiteral("list.md5")), 1);
    const digestListArray entries = form.LoadDigestListFile(Path(QStringLiteral("list.md5")));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].value, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(entries[0].bits, "128");
    EXPECT_EQ(entries[0].fileName, "abc.txt");
}

TEST_F(SaveListTest, MissingListFileRaisesTheOpenError)
{
    const QString missing = Path(QStringLiteral("missing.md5"));
    // Called directly, the parser throws and shows no box; the message box belongs to the menu
    // item's load.
    try {
        form.LoadDigestListFile(missing);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(QString::fromStdString(error.Message()),
            QStringLiteral("ファイル %1 は開けません").arg(missing));
    }
}

} // namespace
