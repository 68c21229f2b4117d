// The settings file read into the windows at start-up and written from them at the close.
#include "platform/text/ListModel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/WindowGeometry.h"
#include "settings_fixture.h"
#include "support/SettingsFileText.h"
#include "support/SmallFileSystem.h"
#include "support/TestNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A list of four empty columns, standing in for the digest list.
class TFourColumns : public TRowStoreModel<int>
{
public:
    // The two lists must describe the same number of columns: four titles and four alignments.
    // Tests that load widths into this model read stored keys hashFormC0 to hashFormC3 against it.
    TFourColumns()
        : TRowStoreModel<int>({"a", "b", "c", "d"}, std::vector<Qt::Alignment>(4, Qt::AlignLeft))
    {
    }

protected:
    // No test adds a row, so this text is never compared; just the column count and the widths
    // matter.
    QString RowCell(const int&, int) const override { return {}; }
};

// Collects the widths from column 0 upwards, so that one comparison covers a whole list and a
// failure prints every width. The list must already have its model, since the column count is
// taken from it.
std::vector<int> ColumnWidths(const TListView& list)
{
    std::vector<int> widths;
    for (int column = 0; column < list.model()->columnCount(); ++column)
        widths.push_back(list.columnWidth(column));
    return widths;
}

} // namespace

TEST_F(SettingsTest, FirstStartWithoutAFileUsesTheDefaultsAndWritesAnEmptyFile)
{
    Start();
    // Settings() answers "(no file)" when the file cannot be opened, so an empty text here proves
    // that start-up itself created the file.
    EXPECT_EQ(Settings(), "");
    EXPECT_TRUE(Config().UseLowerCaseForHashValue->isChecked());
    EXPECT_FALSE(Config().droppedAndSelectCheckBox->isChecked());
    EXPECT_EQ(Config().defaultDigestComboBox->currentIndex(), 0);
    EXPECT_FALSE(Config().restoreFormCheckBox->isChecked());
    EXPECT_EQ(Main().digestComboBox->currentText(), "MD5");
    EXPECT_TRUE(Main().HashEditPanel->isVisible());
    EXPECT_TRUE(Main().fileListView->GridLines());
    EXPECT_EQ(Main().fileListView->font().family(), "ＭＳ ゴシック");
    EXPECT_EQ(Main().fileListView->font().pointSize(), 9);
    EXPECT_EQ(Main().fileListView->FontColor(), clWindowText);
    EXPECT_EQ(Main().fileListView->BackgroundColor(), clWindow);
    EXPECT_EQ(TWindowGeometry::Of(Main()).OuterGeometry().topLeft(),
        TMainForm::DesignedGeometry.topLeft());
    EXPECT_TRUE(dialogs->boxes.empty());

    // The three outer rectangles are taken before the close, because the expected file is built
    // from the geometry the windows had when they were saved.
    const QRect designed = TWindowGeometry::Of(Main()).OuterGeometry();
    const QRect hashList = TWindowGeometry::Of(*forms->HashListForm).OuterGeometry();
    const QRect paste = TWindowGeometry::Of(*forms->AddHashValueForm).OuterGeometry();
    Close();
    EXPECT_EQ(Settings(), DefaultSettingsFile(designed, hashList, paste));
    EXPECT_FALSE(Main().isVisible());
}

TEST_F(SettingsTest, GeometryAndColumnsAreAlwaysWrittenAndRestoredOnlyWhenAsked)
{
    // This start serves to learn the outer geometry the main window has by design, which the pass
    // without restoring must come back to.
    Start();
    const QRect designed = TWindowGeometry::Of(Main()).OuterGeometry();
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore);
        // Each pass begins with an empty file, so the widths and geometry saved by the previous
        // pass cannot influence it.
        WriteSettings({});
        Start();
        Config().restoreFormCheckBox->setChecked(restore);
        // QRect takes left, top, width, height, while the file holds width, height, top, left:
        // 110, 120, 640, 300 is stored as 640, 300, 120, 110.
        const QRect moved(110, 120, 640, 300);
        TWindowGeometry::Of(Main()).SetOuterGeometry(moved);
        Main().fileListView->setColumnWidth(0, 333);
        Main().fileListView->setColumnWidth(4, 44);
        Close();
        // These checks do not depend on restore: geometry and widths must reach the file in both
        // passes, and the setting decides only whether the next start applies them.
        EXPECT_TRUE(Settings().contains("mainFormWidth=640\r\nmainFormHeight=300\r\n"
                                        "mainFormTop=120\r\nmainFormLeft=110\r\n"));
        EXPECT_TRUE(Settings().contains("mainFormC0=333\r\n"));

        Start();
        EXPECT_EQ(TWindowGeometry::Of(Main()).OuterGeometry(), restore ? moved : designed);
        const std::vector<int> restored {333, 200, 50, 80, 44};
        // From here on this name hides the outer rectangle of the same name. The geometry check
        // above still compares with the QRect, the one below with these widths. Just columns 0 and
        // 4 were changed, so 200, 50 and 80 appear in both lists.
        const std::vector<int> designed {300, 200, 50, 80, 126};
        EXPECT_EQ(ColumnWidths(*Main().fileListView), restore ? restored : designed);
    }
}

// Section and key names are matched whatever their case. The stored 0 must win over the default,
// which is a ticked box.
TEST_F(SettingsTest, CapitalisedNamesAreHonouredAndTheKeyIsRewrittenInTheProgramsForm)
{
    WriteSettings("[GENERAL]\r\nOUTPUTLOWERCASE=0\r\n");
    Start();
    EXPECT_FALSE(Config().UseLowerCaseForHashValue->isChecked());
    EXPECT_FALSE(Main().Options().OutputLowerCase());
    Close();
    // The section header keeps the spelling it had in the file, while the key takes the program's
    // spelling and keeps its value. The missing key joins the existing [GENERAL] section and does
    // not open a second one.
    EXPECT_TRUE(Settings().startsWith("[GENERAL]\r\noutputLowerCase=0\r\nautoSelectAtDnD=0\r\n"));
}

TEST_F(SettingsTest, ValuesAsTheWindowsReadThem)
{
    // Mixes well-formed, unusual and malformed values. For a switch any number but 0 counts as on,
    // as 2 and -1 show, while "yes" is no number and leaves the default.
    WriteSettings("[General]\r\nautoSelectAtDnD=2\r\noutputLowerCase=yes\r\n"
                  "[Form]\r\nrestoreForm=-1\r\nshowEditBox=0\r\nshowGridLines=0\r\n"
                  "mainFormC0=0x1F\r\nmainFormC1=$1F\r\nmainFormC2=42px\r\n"
                  "[Font]\r\nFontSize=12\r\nFontColor=255\r\nBGColor=$00FF0000\r\n");
    Start();
    EXPECT_TRUE(Config().droppedAndSelectCheckBox->isChecked());
    EXPECT_TRUE(Config().UseLowerCaseForHashValue->isChecked());
    EXPECT_TRUE(Config().restoreFormCheckBox->isChecked());
    EXPECT_FALSE(Main().HashEditPanel->isVisible());
    EXPECT_FALSE(Main().fileListView->GridLines());
    // 0x1F and $1F are both hexadecimal for 31. "42px" is not read as 42: the whole text must be a
    // number, so column 2 takes its default of 50, as columns 3 and 4 do for want of a key.
    EXPECT_EQ(ColumnWidths(*Main().fileListView), (std::vector<int> {31, 31, 50, 80, 126}));
    EXPECT_EQ(Main().fileListView->font().pointSize(), 12);
    // A colour number holds red in its lowest byte and blue in its third: 255 is pure red, and
    // $00FF0000 is pure blue, the reverse of the usual RRGGBB order.
    EXPECT_EQ(Main().fileListView->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(Main().fileListView->palette().color(QPalette::Base), QColor(0, 0, 255));
}

TEST_F(SettingsTest, FontNamesAreCutTo31BytesAndAnEmptyNameLeavesTheFont)
{
    // 15 double-byte characters and "ab": the cut falls inside neither.
    const QString longName = QString(15, QChar(u'ゴ')) + "ab";
    // The limit counts Shift_JIS bytes. The first name has 15 * 2 + 2 = 32 bytes and loses its
    // "b". The second has 1 + 16 * 2 = 33 bytes and keeps 1 + 15 * 2 = 31, so it loses one whole
    // character.
    const struct
    {
        QString stored;
        QString applied;
    } cases[] = {{longName, QString(15, QChar(u'ゴ')) + "a"},
        {"x" + QString(16, QChar(u'ゴ')), "x" + QString(15, QChar(u'ゴ'))},
        {QString(), "ＭＳ ゴシック"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // The name is stored in Shift_JIS, the encoding in which the 31 bytes are counted; in
        // UTF-8 these characters would take three bytes each.
        WriteSettings("[Font]\r\nFontName=" + EncodeSjis(c.stored) + "\r\n");
        Start();
        EXPECT_EQ(Main().fileListView->font().family(), c.applied);
    }
}

TEST_F(SettingsTest, CommentsGoAtStartUpAndUnknownKeysSurviveBothWrites)
{
    WriteSettings("; a comment\r\n[Form]\r\nmyKey=1\r\n[Mine]\r\nother=2\r\n");
    Start();
    // Start-up alone rewrites the file: the comment line is gone, both unknown keys remain, and a
    // blank line now ends each section.
    EXPECT_EQ(Settings(), "[Form]\r\nmyKey=1\r\n\r\n[Mine]\r\nother=2\r\n\r\n");
    Close();
    // The program's keys are appended after the unknown one within an existing section, and a
    // section the file lacked is added after the last one.
    EXPECT_TRUE(Settings().startsWith("[Form]\r\nmyKey=1\r\nrestoreForm=0\r\n"));
    EXPECT_TRUE(Settings().contains("\r\n\r\n[Mine]\r\nother=2\r\n\r\n[General]\r\n"));
}

TEST_F(SettingsTest, ExitLeavesTheFileAsStartUpWroteIt)
{
    WriteSettings("[Form]\r\nrestoreForm=1\r\nmainFormLeft=10\r\n");
    Start();
    // Taken after the start, not from the bytes written above, because start-up rewrites the file
    // in its own layout.
    const QByteArray atStart = Settings();
    // A move gives a save something to change: had the exit written the settings, mainFormLeft
    // would no longer be 10.
    TWindowGeometry::Of(Main()).SetOuterGeometry({300, 300, 500, 250});
    Main().ExitMenuItemClick();
    EXPECT_EQ(Settings(), atStart);
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsReportedAndTheWindowsKeepTheirDesign)
{
    // A folder with the settings file's name cannot be opened as a file, whichever user runs the
    // test.
    ASSERT_TRUE(QDir().mkdir(File()));
    Start();
    EXPECT_EQ(dialogs->Texts(), QStringList {"ファイル " + File() + " は開けません."});
    // QFont reports a pixel size of -1 once a point size has been set, so 12 shows that no font
    // from the settings was applied.
    EXPECT_EQ(Main().fileListView->font().pixelSize(), 12);
    EXPECT_EQ(Main().digestComboBox->currentIndex(), 0);
    EXPECT_EQ(Config().fontNameLabel->text(), "");
}

TEST_F(SettingsTest, ColumnWidthsMinusOneAndTwoSizeTheColumnAndBelowThatIsARangeError)
{
    // The columns are set in order, so the two special widths take effect before -3 in column 2
    // stops the load. Column 3 has a valid 99 that must not be reached.
    WriteSettings("[General]\r\ndefaultDigestType=2\r\n"
                  "[Form]\r\nrestoreForm=1\r\nmainFormC0=-1\r\nmainFormC1=-2\r\n"
                  "mainFormC2=-3\r\nmainFormC3=99\r\n; dropped\r\n");
    Start();
    EXPECT_EQ(dialogs->Texts(), QStringList {"Range check error."});
    const TListView& list = *Main().fileListView;
    // A stored -2 fits the column to its header, hence the comparison with the header's own size
    // hint.
    EXPECT_EQ(list.columnWidth(1), list.horizontalHeader()->sectionSizeHint(1));
    // A stored -1 leaves the exact width open here; it must merely differ from the default of 300
    // and still be visible.
    EXPECT_NE(list.columnWidth(0), 300);
    EXPECT_GT(list.columnWidth(0), 0);
    // The widths after the bad one and the copy into the main selector do not happen.
    EXPECT_EQ(ColumnWidths(list)[3], 80);
    // The digest type was read before the widths, so the settings window already shows 2 while the
    // main selector still has its first entry.
    EXPECT_EQ(Config().defaultDigestComboBox->currentIndex(), 2);
    EXPECT_EQ(Main().digestComboBox->currentIndex(), 0);
    // The comment line has gone, so the file was rewritten at start-up although the load broke
    // off.
    EXPECT_FALSE(Settings().contains("dropped"));
}

TEST_F(SettingsTest, ADigestTypeOrFontSizeOutsideItsRangeTakesMd5AndTheDesignSize)
{
    // The font size fits a 32-bit int and therefore parses; it is refused for its range, and the
    // result is 9, not the nearest size allowed.
    WriteSettings("[General]\r\ndefaultDigestType=15\r\n[Font]\r\nFontSize=2147483647\r\n");
    Start();
    EXPECT_EQ(Config().defaultDigestComboBox->currentText(), "MD5");
    EXPECT_EQ(Main().digestComboBox->currentText(), "MD5");
    EXPECT_EQ(Main().fileListView->font().pointSize(), 9);
}

// Hostile or stale geometry: every window comes up wholly on the screen, no larger than its
// available area and no smaller than its minimum, and what is saved is what was shown.
TEST_F(SettingsTest, RestoredWindowsAreFittedToTheScreenAndSavedAsShown)
{
    WriteSettings("[Form]\r\nrestoreForm=1\r\nmainFormWidth=2147483647\r\n"
                  "mainFormHeight=2147483647\r\nmainFormLeft=-50000\r\n"
                  "hashListFormTop=90000\r\nhashListFormWidth=-7\r\n"
                  "addFormLeft=-2147483648\r\naddFormTop=-2147483648\r\n");
    Start();
    const QRect area = AvailableAreaFor({});
    const QRect main = TWindowGeometry::Of(Main()).OuterGeometry();
    // Both stored sizes exceed the screen, so the window is cut to the whole available area. At
    // that size one position fits, which is why the stored left of -50000 has no effect.
    EXPECT_EQ(main, area);
    const QRect hashList = TWindowGeometry::Of(*forms->HashListForm).OuterGeometry();
    EXPECT_TRUE(area.contains(hashList)) << hashList.x() << "," << hashList.y();
    // The width of -7 is raised to the minimum, and the top of 90000 is pulled up just until the
    // lower edges meet.
    EXPECT_EQ(hashList.width(), THashListForm::MinimumOuterSize.width());
    EXPECT_EQ(hashList.bottom(), area.bottom());
    const QRect paste = TWindowGeometry::Of(*forms->AddHashValueForm).OuterGeometry();
    EXPECT_EQ(paste.topLeft(), area.topLeft());
    EXPECT_LE(Main().size().width(), area.width());
    Close();
    // Finds a key at the start of a line and reads its number up to the next carriage return. The
    // 3 skips the line break before the key and the equals sign: for addFormTop, 10 letters long,
    // the value starts 13 bytes after the match. A section header precedes the keys, so each has a
    // line break in front.
    const auto saved = [this](const char* key) {
        const QByteArray text = Settings();
        const qsizetype at
            = text.indexOf(QByteArray("\r\n") + key + '=') + qsizetype(strlen(key)) + 3;
        return text.mid(at, text.indexOf('\r', at) - at).toInt();
    };
    EXPECT_EQ(QRect(saved("mainFormLeft"), saved("mainFormTop"), saved("mainFormWidth"),
                  saved("mainFormHeight")),
        main);
    EXPECT_EQ(QRect(saved("hashListFormLeft"), saved("hashListFormTop"), saved("hashListFormWidth"),
                  saved("hashListFormHeight")),
        hashList);
    EXPECT_EQ(QRect(saved("addFormLeft"), saved("addFormTop"), saved("addFormWidth"),
                  saved("addFormHeight")),
        paste);
}

TEST_F(SettingsTest, TheDefaultDigestTypeReachesTheMainSelectorAtStartUp)
{
    WriteSettings("[General]\r\ndefaultDigestType=3\r\n");
    Start();
    EXPECT_EQ(Main().digestComboBox->currentText(), "SHA384");
}

TEST_F(SettingsTest, AnUnwritableFileAtStartUpIsReportedAndTheSelectorKeepsItsDesign)
{
    const QString unwritable = folder.filePath("no-folder/orvex.ini");
    ASSERT_TRUE(QDir().mkdir(folder.filePath("no-folder")));
    // A folder takes the place of the file to be written, so the write fails while the read
    // location still works.
    ASSERT_TRUE(QDir().mkdir(unwritable));
    WriteSettings("[General]\r\ndefaultDigestType=3\r\n");
    // The first path is read and the second is written, which lets the load succeed and the write
    // fail in one start.
    SetSettingsLocation(TSettingsLocation {File(), unwritable});
    Start();
    EXPECT_EQ(dialogs->Texts(),
        QStringList {
            "ファイル " + unwritable + " を作成できません。通常のファイルではありません."});
    // The stored 3 reached the settings window, so the read worked. The copy into the main
    // selector did not happen once the write had failed.
    EXPECT_EQ(Config().defaultDigestComboBox->currentIndex(), 3);
    EXPECT_EQ(Main().digestComboBox->currentIndex(), 0);
}

TEST_F(SettingsTest, ACloseWhoseSettingsCannotBeWrittenIsReportedAndTheWindowStaysOpen)
{
    Start();
    const QByteArray atStart = Settings();
    const QString unwritable = folder.filePath("taken");
    ASSERT_TRUE(QDir().mkdir(unwritable));
    // Changed after the start, so that start-up writes normally and only the close meets the
    // folder.
    Main().SettingsLocation.writeTo = unwritable;
    Close();
    EXPECT_EQ(dialogs->Texts(),
        QStringList {
            "ファイル " + unwritable + " を作成できません。通常のファイルではありません."});
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(Settings(), atStart);
    // Once the settings can be written, the next close saves them and closes.
    Main().SettingsLocation.writeTo = File();
    Close();
    EXPECT_FALSE(Main().isVisible());
}

TEST_F(SettingsTest, TheDigestListWindowsPartIsReadAndWrittenThroughItsPieces)
{
    // A stand-in window with a list, connected as the digest list window will be.
    WriteSettings("[Form]\r\nrestoreForm=1\r\nhashListFormWidth=610\r\nhashListFormHeight=410\r\n"
                  "hashListFormTop=90\r\nhashListFormLeft=110\r\nhashFormC3=77\r\n"
                  "[Font]\r\nFontSize=11\r\n");
    Start();
    QWidget window;
    TListView list(&window);
    TFourColumns model;
    list.SetListModel(&model);
    // Points the main window's loading and saving at the local window and list. The explicit load
    // is needed because start-up had already applied the settings to the parts set before. The
    // close must come while these locals still exist.
    Main().SetDigestListParts({&window, &list});
    Main().LoadSettings();
    EXPECT_EQ(TWindowGeometry::Of(window).OuterGeometry(), QRect(110, 90, 610, 410));
    // Only hashFormC3 is stored; 250, 54 and 200 are the defaults for the other columns.
    EXPECT_EQ(ColumnWidths(list), (std::vector<int> {250, 54, 200, 77}));
    EXPECT_EQ(list.font().pointSize(), 11);
    list.setColumnWidth(0, 123);
    TWindowGeometry::Of(window).SetOuterGeometry({1, 2, 300, 200});
    Close();
    // The rectangle was given as left 1, top 2, width 300, height 200. The widths below show one
    // changed by hand, 123, and one still at its default, 54.
    EXPECT_TRUE(Settings().contains("hashListFormWidth=300\r\nhashListFormHeight=200\r\n"
                                    "hashListFormTop=2\r\nhashListFormLeft=1\r\n"));
    EXPECT_TRUE(Settings().contains("hashFormC0=123\r\nhashFormC1=54\r\n"));
}

TEST_F(SettingsTest, TheDigestListAndPasteWindowsTakeTheirStoredGeometryGridAndFont)
{
    WriteSettings("[Form]\r\nrestoreForm=1\r\nhashListFormWidth=610\r\nhashListFormHeight=410\r\n"
                  "hashListFormTop=90\r\nhashListFormLeft=110\r\naddFormWidth=450\r\n"
                  "addFormHeight=250\r\naddFormTop=120\r\naddFormLeft=130\r\nshowGridLines=0\r\n"
                  "hashFormC1=60\r\n[Font]\r\nFontSize=11\r\n");
    Start();
    THashListForm& hashList = *forms->HashListForm;
    EXPECT_EQ(TWindowGeometry::Of(hashList).OuterGeometry(), QRect(110, 90, 610, 410));
    EXPECT_EQ(
        TWindowGeometry::Of(*forms->AddHashValueForm).OuterGeometry(), QRect(130, 120, 450, 250));
    EXPECT_FALSE(hashList.HashListView->GridLines());
    // The stored 60 replaces the default width of 54.
    EXPECT_EQ(hashList.HashListView->columnWidth(1), 60);
    EXPECT_EQ(hashList.HashListView->font().pointSize(), 11);
}

// On a full disk the write of the settings file fails inside the file, at start-up and at the
// close alike: the file stays byte for byte, nothing is left beside it, and the failure is
// reported as for any file that cannot be written (at the close the window stays open).
TEST_F(SettingsTest, OnAFullDiskTheFileStaysAsItWasAtStartUpAndAtTheClose)
{
    const TSmallFileSystem disk(64 * 1024);
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    const QString file = disk.FilePath("orvex.ini");
    SetSettingsLocation(TSettingsLocation {file, file});
    // A start and a close while there is still room leave a complete file, the state that the
    // later failures must preserve.
    Start();
    Close();
    // A failed open yields an empty array, which the assertion below turns into a test failure.
    const QByteArray saved = [&file] {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }();
    ASSERT_TRUE(saved.contains("mainFormC0="));
    // Compares the bytes and also the folder's entries, so a temporary file left by a failed write
    // would be noticed. A failed ASSERT leaves only this lambda, not the test.
    const auto expectUnchanged = [&] {
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        EXPECT_EQ(read.readAll(), saved);
        EXPECT_EQ(disk.Entries(), QStringList {"orvex.ini"});
    };
    const QStringList failure {
        "ファイル " + file + " を作成できません。" + std::strerror(ENOSPC) + "."};

    disk.Fill();
    Start();
    EXPECT_EQ(dialogs->Texts(), failure);
    expectUnchanged();

    // Cleared so that the comparison after the close sees the messages of that close alone.
    dialogs->boxes.clear();
    // Gives the close a changed value to save, so an unchanged file cannot be explained by there
    // being nothing new.
    Config().UseLowerCaseForHashValue->setChecked(false);
    Close();
    EXPECT_EQ(dialogs->Texts(), failure);
    EXPECT_TRUE(Main().isVisible());
    expectUnchanged();

    disk.Unfill();
    // With room again, the same window can save and close, so the earlier failure left it usable.
    Close();
    EXPECT_FALSE(Main().isVisible());
}

// Two programs started from the same file: each close keeps the other's changes to keys it did
// not change itself; a key both changed takes the value of the one closed last.
TEST_F(SettingsTest, TwoProgramsOpenAtOnceKeepEachOthersChanges)
{
    Start();
    // Both sets of windows load before either closes, so neither has seen the other's changes when
    // it saves.
    const std::unique_ptr<TForms> other = CreateForms();
    other->MainForm->show();
    other->ConfigForm->droppedAndSelectCheckBox->setChecked(true);
    other->ConfigForm->defaultDigestComboBox->setCurrentIndex(2);
    TWindowGeometry::Of(*other->MainForm).SetOuterGeometry({21, 22, 623, 324});
    other->MainForm->close();
    ASSERT_FALSE(other->MainForm->isVisible());

    Config().UseLowerCaseForHashValue->setChecked(false);
    Config().defaultDigestComboBox->setCurrentIndex(3);
    Close();
    const QByteArray file = Settings();
    // The first value comes from this program, the second from the other. Both changed the digest
    // type, to 2 and to 3, and the later close decides.
    EXPECT_TRUE(file.contains("outputLowerCase=0\r\nautoSelectAtDnD=1\r\ndefaultDigestType=3\r\n"))
        << file.toStdString();
    // This program's window was not moved, so its close leaves the geometry saved by the other
    // instead of writing its own.
    EXPECT_TRUE(file.contains("mainFormWidth=623\r\nmainFormHeight=324\r\n"
                              "mainFormTop=22\r\nmainFormLeft=21\r\n"));
    EXPECT_TRUE(dialogs->boxes.empty());
}

// A file beside the executable that cannot be read (a FIFO that would block the open, a link to a
// device that never ends, a file without read permission) is passed over for the user's own
// file: the message comes once at start-up, the close writes the user's file and closes, and the
// next start reads that file without a message.
struct UnreadableBesideCase
{
    const char* name;
    // Creates the unreadable file at the given path and returns false if that fails, which ends
    // the test before the program starts.
    std::function<bool(const QString& path)> make;
    // True where only permissions prevent reading. Root is not bound by them, so the case is
    // skipped for that user.
    bool rootReadsIt;
};

class UnreadableBesideTest : public SettingsTest,
                             public testing::WithParamInterface<UnreadableBesideCase>
{
};

TEST_P(UnreadableBesideTest, IsPassedOverForTheUsersFileWithOneMessage)
{
    if (GetParam().rootReadsIt && ::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permissions";
    const QString beside = folder.filePath("orvex.ini");
    // The test does not create the user folder; the program has to, or the file could not be
    // opened after the close.
    const QString own = folder.filePath("user/orvex.ini");
    ASSERT_TRUE(GetParam().make(beside));
    const QFileInfo besideBefore(beside);
    // Set once the file stands beside the executable, replacing the location the fixture chose in
    // its constructor.
    SetSettingsLocation(SettingsLocationFor(folder.filePath("orvex"), folder.filePath("user")));
    Start();
    EXPECT_EQ(dialogs->Texts(), QStringList {"ファイル " + beside + " は開けません."});
    EXPECT_EQ(Main().digestComboBox->currentText(), "MD5");
    Config().droppedAndSelectCheckBox->setChecked(true);
    Close();
    EXPECT_FALSE(Main().isVisible());
    // Still the one box from start-up, so the close added none.
    EXPECT_EQ(dialogs->boxes.size(), 1u);
    QFile ownFile(own);
    ASSERT_TRUE(ownFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ownFile.readAll().contains("autoSelectAtDnD=1\r\n"));
    EXPECT_EQ(QFileInfo(beside).isSymLink(), besideBefore.isSymLink());
    EXPECT_EQ(QFileInfo(beside).isFile(), besideBefore.isFile());

    dialogs->boxes.clear();
    // The location is determined anew, as for a fresh run, now that the user's own file exists.
    // The ticked box below shows that this file was read.
    SetSettingsLocation(SettingsLocationFor(folder.filePath("orvex"), folder.filePath("user")));
    Start();
    EXPECT_TRUE(dialogs->boxes.empty());
    EXPECT_TRUE(Config().droppedAndSelectCheckBox->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableBesideTest,
    testing::Values(UnreadableBesideCase {"Fifo",
                        [](const QString& path) {
                            // The mode grants reading, so permissions are not what stops the
                            // program. No process opens the writing end, and a blocking open for
                            // reading would wait for one.
                            return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
                        },
                        false},
        // /dev/null stands in for /dev/zero, which the test could not end if it were read.
        UnreadableBesideCase {"LinkToADevice",
            [](const QString& path) { return QFile::link("/dev/null", path); }, false},
        UnreadableBesideCase {"WithoutReadPermission",
            [](const QString& path) {
                // The content is written first and the permissions are cut to owner write
                // afterwards, so the file exists with a valid section yet cannot be opened for
                // reading by an ordinary user.
                QFile file(path);
                return file.open(QIODevice::WriteOnly) && file.write("[General]\r\n") > 0
                    && file.setPermissions(QFileDevice::WriteOwner);
            },
            true}),
    NameCasesBy([](const UnreadableBesideCase& c) { return std::string(c.name); }));
