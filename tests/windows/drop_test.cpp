// Dropping files and folders onto the main window.
#include "main_window_fixture.h"
#include "platform/base/Exception.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FileDrop.h"

#include <QApplication>
#include <QDirIterator>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder's entries in the file system's order, read independently of the program's listing.
QStringList ListingOrder(const QString& folder)
{
    QStringList names;
    // Hidden takes in dot files, and System takes in pipes and links whose target is gone; without
    // these flags the expected list would lack entries the tests drop. No sort is asked for, so
    // the order stays the file system's.
    QDirIterator entries(
        folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        names << entries.fileName();
    }
    return names;
}

// What a depth-first walk of the folder gives, subfolders' files at the subfolders' places.
QStringList ExpectedWalk(const QString& folder)
{
    // An empty subfolder adds nothing, since only files are put in the list.
    QStringList paths;
    for (const QString& name : ListingOrder(folder)) {
        const QString path = folder + '/' + name;
        // isDir follows links, so a link back up the tree would make this recurse without end. Use
        // it only on trees without such links.
        if (QFileInfo(path).isDir())
            paths << ExpectedWalk(path);
        else
            paths << path;
    }
    return paths;
}

// Turns a wall-clock time in the machine's own zone into epoch seconds, so the texts expected by
// the time stamp test don't depend on where it runs.
qint64 LocalSeconds(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime)
        .toSecsSinceEpoch();
}

// Drags the data onto the window and drops it, as the toolkit delivers a drop; true when both
// the drag and the drop were accepted.
bool QtDrop(QWidget& window, QMimeData& data)
{
    // A drop is preceded by a drag enter, and the window has to accept that first. The data is
    // passed by pointer and must outlive both events.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // Lets work posted during the drop run before the caller looks at the rows.
    QApplication::processEvents();
    return enter.isAccepted() && drop.isAccepted();
}

} // namespace

TEST_F(MainWindowTest, DroppedFileBecomesOneRowWithItsPathSizeAndEmptyDigest)
{
    // 1234 bytes, so the size cell also shows that the number is written as plain digits with no
    // separator.
    const QString file = WriteFile("one.bin", QByteArray(1234, 'x'));
    Drop({file});
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, TFileListModel::PathColumn), file);
    EXPECT_EQ(Cell(0, TFileListModel::ValueColumn), "");
    EXPECT_EQ(Cell(0, TFileListModel::TypeColumn), "");
    EXPECT_EQ(Cell(0, TFileListModel::SizeColumn), "1234");
    // Once the drop has returned, the adding window is hidden again and the main window takes
    // input.
    EXPECT_FALSE(forms->ProcessingForm->isVisible());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(MainWindowTest, DroppedFolderIsWalkedDepthFirstInListingOrder)
{
    for (const char* name : {"d/a.txt", "d/b.txt", "d/sub/x.txt", "d/sub/deeper/y.txt",
             "d/sub/z.txt", "d/c.txt", "d/.hidden", "d/e.txt"})
        WriteFile(name, name);
    // Should leave no trace in the table: the eight rows counted below are the eight files written
    // above.
    MakeFolder("d/empty");
    Drop({Path("d")});
    EXPECT_EQ(Column(TFileListModel::PathColumn), ExpectedWalk(Path("d")));
    // The walk compared against is computed by this file's own helper; the fixed count and the
    // hidden name below would catch a gap that both walks shared.
    EXPECT_EQ(Rows(), 8);
    EXPECT_TRUE(Column(TFileListModel::PathColumn).contains(Path("d/.hidden")));
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(MainWindowTest, FolderPathWithTrailingDelimiterIsWalkedOnce)
{
    WriteFile("d/a.txt");
    // The row must read "d/a.txt" with a single delimiter, not "d//a.txt".
    Drop({Path("d") + '/'});
    EXPECT_EQ(Column(TFileListModel::PathColumn), QStringList({Path("d/a.txt")}));
}

TEST_F(MainWindowTest, EmptyFolderAndVanishedPathAddNothingAndSayNothing)
{
    // "gone.txt" is never created, so it stands for a path that disappeared between the drag and
    // the drop.
    Drop({MakeFolder("empty"), Path("gone.txt")});
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(dialogs->boxes.empty());
    // With no rows there is nothing to select, so the button stays disabled.
    EXPECT_FALSE(form.selectAllButton->isEnabled());
}

TEST_F(MainWindowTest, SameFileDroppedTwiceGivesTwoRows)
{
    const QString file = WriteFile("a.txt");
    Drop({file});
    Drop({file});
    EXPECT_EQ(Column(TFileListModel::PathColumn), QStringList({file, file}));
}

// Each folder is entered once per drop, by whichever path reaches it first: a link leading back
// up, a second link to a folder beside it, a second dropped path to a folder already listed.
TEST_F(MainWindowTest, OneDropEntersEveryFolderOnceWhateverPathReachesIt)
{
    WriteFile("d/a.txt");
    WriteFile("d/sub/b.txt");
    // A relative link target is resolved from the folder holding the link: ".." in d/sub leads to
    // d, "sub" in d to d/sub, and "d/sub" in the scratch folder to the same place.
    ASSERT_EQ(symlink("..", QFile::encodeName(Path("d/sub/up")).constData()), 0);
    ASSERT_EQ(symlink("sub", QFile::encodeName(Path("d/side")).constData()), 0);
    ASSERT_EQ(symlink("d/sub", QFile::encodeName(Path("to-sub")).constData()), 0);
    // The first path gives a.txt and b.txt, the second leads to a folder already entered and gives
    // nothing, and the third is a file and gives one row: three in all.
    Drop({Path("d"), Path("to-sub"), Path("d/sub/b.txt")});
    QStringList paths = Column(TFileListModel::PathColumn);
    ASSERT_EQ(paths.size(), 3) << paths.join(' ').toStdString();
    // b.txt through "sub" or "side", whichever the listing gave first, then once more as the
    // dropped file it is: files are not merged.
    EXPECT_EQ(paths[2], Path("d/sub/b.txt"));
    // Sorting comes after the check of the last row, whose position matters. It puts d/a.txt first
    // whatever the listing order was.
    paths.sort();
    EXPECT_EQ(paths[0], Path("d/a.txt"));
    EXPECT_TRUE(paths[1] == Path("d/side/b.txt") || paths[1] == Path("d/sub/b.txt"));
    // The next drop is a walk of its own, which enters "sub" again.
    Drop({Path("to-sub")});
    // mid(3) skips the first drop's rows. This walk also reaches d through the "up" link, so more
    // rows may follow and only the presence of this one is checked.
    EXPECT_TRUE(Column(TFileListModel::PathColumn).mid(3).contains(Path("to-sub/b.txt")));
}

// 30 folders, each holding a file and two links to the next: listed by every path this was 2^29
// walks of the last folder.
TEST_F(MainWindowTest, AChainOfFoldersWithTwoLinksToTheNextListsEachFolderOnce)
{
    constexpr int depth = 30;
    for (int i = 0; i < depth; ++i) {
        // Two digits padded with zero: f00 to f29.
        const QString folder = QString("chain/f%1").arg(i, 2, 10, QChar('0'));
        WriteFile(folder + "/file");
        // The last folder has a file but no links, since there is no next folder to lead to.
        if (i + 1 == depth)
            continue;
        const QByteArray next = QString("../f%1").arg(i + 1, 2, 10, QChar('0')).toUtf8();
        for (const char* link : {"/a", "/b"})
            ASSERT_EQ(symlink(next.constData(), QFile::encodeName(Path(folder) + link)), 0);
    }
    // The hook runs before a row is added. A limit of 300 calls turns a runaway walk into a failed
    // test instead of one that hardly ever ends.
    int entries = 0;
    form.AddingHook = [&] {
        if (++entries > 10 * depth)
            throw Exception("the walk goes on past every folder");
    };
    Drop({Path("chain/f00")});
    ASSERT_EQ(Rows(), depth);
    QStringList folders;
    for (const TFileRow& row : form.fileList->Rows()) {
        // canonicalPath resolves the links, so a folder reached through "a" or "b" comes out under
        // one name. 30 rows with 30 distinct folders then mean one visit to each.
        const QFileInfo file(QFile::decodeName(row.path));
        EXPECT_EQ(file.fileName(), "file");
        folders << file.canonicalPath();
    }
    folders.removeDuplicates();
    EXPECT_EQ(folders.size(), depth);
    EXPECT_TRUE(dialogs->boxes.empty());
}

// 中止 in the adding window, pressed or by Escape, ends the listing and the rest of the drop;
// the rows listed so far stay and the windows come back. The next drop lists again.
TEST_F(MainWindowTest, CancellingTheListingKeepsTheRowsListedSoFar)
{
    for (int i = 0; i < 6; ++i)
        WriteFile(QString("d/f%1").arg(i));
    const QString after = WriteFile("after.txt");
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape);
        form.fileList->Clear();
        TProcessingForm& adding = *forms->ProcessingForm;
        bool offered = false;
        form.AddingHook = [&] {
            // Read before the cancel below, so the value left at the end tells whether the button
            // could be pressed at that moment.
            offered = adding.CancelButton->isVisible() && adding.CancelButton->isEnabled();
            // Three rows are in the table when the hook runs for the fourth file. Cancelling there
            // must stop that row too, which is why three are expected afterwards.
            if (Rows() != 3)
                return;
            if (byEscape)
                QTest::keyClick(&adding, Qt::Key_Escape);
            else
                QTest::mouseClick(adding.CancelButton, Qt::LeftButton);
        };
        // The separate file comes after the folder, so a row for it would show that only the
        // folder's listing had ended and not the whole drop.
        Drop({Path("d"), after});
        EXPECT_TRUE(offered);
        EXPECT_EQ(Rows(), 3);
        EXPECT_FALSE(adding.isVisible());
        EXPECT_FALSE(adding.OffersCancel());
        EXPECT_TRUE(form.isEnabled());
        EXPECT_TRUE(dialogs->boxes.empty());
    }
    // The hook refers to variables of the loop body, which are gone by now. It would also cancel
    // this drop at once, as the table already holds three rows.
    form.AddingHook = nullptr;
    Drop({after});
    EXPECT_EQ(Rows(), 4);
}

// Closing the main window during the listing cancels it; the window closes once the listing has
// come back, as a close does (the settings saved). Closing it during a digest run does nothing.
TEST_F(MainWindowTest, ClosingTheWindowDuringTheListingCancelsItAndClosesAfterwards)
{
    for (int i = 0; i < 6; ++i)
        WriteFile(QString("d/f%1").arg(i));
    // Collects what close() returned. A single false means that the close was refused while the
    // listing ran and that the hook was not called again with two rows.
    std::vector<bool> closed;
    form.AddingHook = [&] {
        if (Rows() == 2)
            closed.push_back(form.close());
    };
    Drop({Path("d")});
    form.AddingHook = nullptr;
    EXPECT_EQ(closed, std::vector<bool>({false}));
    EXPECT_EQ(Rows(), 2);
    // The real close may come only after Drop has returned, so the event loop is run until the
    // window is hidden, for at most five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 5000));
}

TEST_F(MainWindowTest, SpecialFilesAndBrokenLinksAreFileRowsAndDoNotHang)
{
    MakeFolder("d");
    // Opening a pipe for reading blocks until someone writes to it, and nobody does here; listing
    // it must therefore not open it.
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("d/fifo")).constData(), 0600), 0);
    ASSERT_EQ(symlink("nowhere", QFile::encodeName(Path("d/broken")).constData()), 0);
    Drop({Path("d")});
    QStringList paths = Column(TFileListModel::PathColumn);
    // The listing order is up to the file system, so the names are sorted before they are
    // compared.
    paths.sort();
    EXPECT_EQ(paths, QStringList({Path("d/broken"), Path("d/fifo")}));
}

TEST_F(MainWindowTest, AutoSelectSelectsExactlyTheRowsOfTheLatestDrop)
{
    struct Case
    {
        bool autoSelect;
        std::vector<qsizetype> selectedAfterSecondDrop;
    };
    for (const Case& c : {Case {true, {2, 3}}, Case {false, {}}}) {
        SCOPED_TRACE(c.autoSelect);
        form.fileList->Clear();
        options.autoSelectAtDnD = c.autoSelect;
        Drop({WriteFile("a.txt"), WriteFile("b.txt")});
        // Selects rows 0 and 1 first, so both cases also show that a new drop clears an older
        // selection: with the option on, rows 2 and 3 are selected, with it off none.
        form.fileListView->SelectAllRows();
        Drop({WriteFile("c.txt"), WriteFile("d.txt")});
        EXPECT_EQ(form.fileListView->SelectedRows(), c.selectedAfterSecondDrop);
        // The button follows the selection: enabled with two rows selected, disabled with none.
        EXPECT_EQ(form.execButton->isEnabled(), c.autoSelect);
    }
}

TEST_F(MainWindowTest, AutoSelectOfOneDroppedFileFillsTheEditStrip)
{
    options.autoSelectAtDnD = true;
    // The text put in beforehand makes the check mean something: the new row has no digest yet, so
    // selecting it must replace "old" with an empty text.
    form.HashValEdit->setText("old");
    Drop({WriteFile("a.txt")});
    EXPECT_EQ(form.fileListView->SelectedRows(), std::vector<qsizetype>({0}));
    EXPECT_EQ(form.HashValEdit->text(), "");
}

TEST_F(MainWindowTest, TimeStampShowsLocalTimeInEvenSecondsAndMidnightAsDateOnly)
{
    struct Case
    {
        qint64 modified;
        const char* text;
    };
    // Odd seconds go down to the even one below, 3 to 2 and 59 to 58. One second past midnight
    // thus becomes midnight and shows the date alone. The hour has no leading zero.
    const Case cases[] = {
        {LocalSeconds(2024, 3, 9, 0, 0, 0), "2024/03/09"},
        {LocalSeconds(2024, 3, 9, 0, 0, 1), "2024/03/09"},
        {LocalSeconds(2024, 3, 9, 7, 5, 3), "2024/03/09 7:05:02"},
        {LocalSeconds(2024, 12, 31, 23, 59, 59), "2024/12/31 23:59:58"},
        {LocalSeconds(1975, 6, 1, 12, 0, 0), "1975/06/01 12:00:00"},
        {LocalSeconds(2150, 1, 2, 3, 4, 5), "2150/01/02 3:04:04"},
    };
    QStringList files;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        files << WriteFile(QString("t%1").arg(i));
        SetModified(files.back(), cases[i].modified);
    }
    Drop(files);
    ASSERT_EQ(Rows(), qsizetype(std::size(cases)));
    // The files were dropped in the order of the cases, so row i belongs to case i.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Cell(qsizetype(i), TFileListModel::TimeColumn), QString(cases[i].text));
}

TEST_F(MainWindowTest, WindowIsDisabledAndAddingWindowShownWhileDropping)
{
    std::vector<std::pair<bool, bool>> seen; // main window enabled, adding window shown
    form.AddingHook
        = [&] { seen.emplace_back(form.isEnabled(), forms->ProcessingForm->isVisible()); };
    Drop({WriteFile("a.txt"), WriteFile("b.txt")});
    // Two files give two calls, and both must find the main window disabled and the adding window
    // shown.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>(2, {false, true})));
    EXPECT_TRUE(form.isEnabled());
    EXPECT_FALSE(forms->ProcessingForm->isVisible());
}

TEST_F(MainWindowTest, FailurePartWayKeepsEarlierRowsSelectsNothingAndRestoresTheWindows)
{
    options.autoSelectAtDnD = true;
    const QStringList files = {WriteFile("a.txt"), WriteFile("b.txt"), WriteFile("c.txt")};
    // Throws when the third file is about to be added, with the first two already in the table.
    form.AddingHook = [&] {
        if (Rows() == 2)
            throw Exception("Adding failed");
    };
    // Guard catches the exception, reports it in a box and returns false.
    EXPECT_FALSE(Application().Guard([&] { Drop(files); }));
    EXPECT_EQ(Column(TFileListModel::PathColumn), files.mid(0, 2));
    // Automatic selection is on, yet a drop that fails must not select the rows it did add.
    EXPECT_EQ(form.fileListView->SelectedCount(), 0);
    // rowCount is what the model has announced to its views, so the rows kept must have been
    // announced despite the failure.
    EXPECT_EQ(form.fileList->rowCount(), 2);
    EXPECT_TRUE(form.isEnabled());
    EXPECT_FALSE(forms->ProcessingForm->isVisible());
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].title, "Orvex");
    // The box adds a full stop to the exception's text.
    EXPECT_EQ(dialogs->boxes[0].text, "Adding failed.");
    EXPECT_EQ(dialogs->boxes[0].icon, TMessageIcon::Stop);
}

TEST_F(MainWindowTest, QtDropOfUrisAddsEveryLocalPathWholeInOrder)
{
    // The name has 204 characters and its folder 100, each within the usual limit of 255 for one
    // name, while the whole path passes 260.
    const QString longName = QString(200, 'n') + ".txt";
    const QString deep = WriteFile(QString(100, 'f') + '/' + longName);
    ASSERT_GT(deep.size(), 260);
    const QString second = WriteFile("second.txt");
    QMimeData data;
    // The web address between the two files is passed over; it neither adds a row nor makes the
    // window refuse the drop.
    data.setUrls(
        {QUrl::fromLocalFile(deep), QUrl("https://example.org/x"), QUrl::fromLocalFile(second)});
    EXPECT_TRUE(QtDrop(form, data));
    EXPECT_EQ(Column(TFileListModel::PathColumn), QStringList({deep, second}));
}

// The row keeps the bytes the listing gave; the cell shows them as UTF-8, else Shift-JIS, else
// with U+FFFD.
TEST_F(MainWindowTest, RowsKeepTheNativeNameAndShowItsText)
{
    struct Case
    {
        QByteArray name;
        QString shown;
    };
    // The first name is not valid UTF-8 and is read as Shift-JIS, the second is valid UTF-8, and
    // the third is neither, so each of its two bad bytes becomes one U+FFFD.
    const Case cases[] = {
        {"\x83\x41.txt", u"ア.txt"_qs},
        {"\xe3\x82\xa2\xe3\x82\xa4.txt", u"アイ.txt"_qs},
        {"bad\xff\xfe", u"bad\uFFFD\uFFFD"_qs},
    };
    MakeFolder("d");
    for (const Case& c : cases)
        WriteNativeFile("d/" + c.name, "12345");
    Drop({Path("d")});
    ASSERT_EQ(Rows(), qsizetype(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Looked up by its native bytes, since the listing order is not fixed and the shown text
        // no longer tells which bytes it came from.
        const qsizetype found = RowOf(NativePath("d/" + c.name));
        ASSERT_GE(found, 0);
        EXPECT_EQ(Cell(found, TFileListModel::PathColumn), Path("d/") + c.shown);
        // The five bytes written are found only if the size is read through the unchanged native
        // name.
        EXPECT_EQ(Cell(found, TFileListModel::SizeColumn), "5");
    }
}

TEST_F(MainWindowTest, QtDropOfAUriWithBytesThatAreNotUtf8KeepsThem)
{
    const QByteArray file = WriteNativeFile("only\xff", "abc");
    QMimeData data;
    // A QString cannot carry the lone byte FF, so the name is appended in percent-encoded form to
    // the folder's URL.
    data.setUrls({QUrl(QUrl::fromLocalFile(scratch.path()).toString() + "/only%FF")});
    EXPECT_TRUE(QtDrop(form, data));
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(form.fileList->At(0).path, file);
    EXPECT_EQ(Cell(0, TFileListModel::SizeColumn), "3");
}

TEST(LocalPathBytes, DecodesTheEncodedPathByteForByte)
{
    struct Case
    {
        QUrl url;
        QByteArray path;
    };
    // "%25" must be decoded once, to a plain "%". The "#" and "?" of a local file name must not be
    // cut off as fragment or query, and a host comes back as a leading "//server".
    const Case cases[] = {
        {QUrl("file:///tmp/only%FF"), "/tmp/only\xff"},
        {QUrl("file:///tmp/%83%41.txt"), "/tmp/\x83\x41.txt"},
        {QUrl("file:///tmp/a%20b/%E3%82%A2%25"), "/tmp/a b/\xe3\x82\xa2%"},
        {QUrl::fromLocalFile(u"/tmp/#1 ?;[x]"_qs), "/tmp/#1 ?;[x]"},
        {QUrl("file://server/share/x"), "//server/share/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalPathBytes(c.url), c.path) << c.url.toString().toStdString();
}

TEST_F(MainWindowTest, RowsAppearWhileTheDropGoesOn)
{
    for (int i = 0; i < 5; ++i)
        WriteFile(QString("d/f%1").arg(i));
    std::vector<int> shownRows;
    form.AddingHook = [&] {
        // Has to run before the count is read, because the model's rowCount grows only when the
        // added rows are announced.
        Application().ResetMessagePump();
        shownRows.push_back(form.fileList->rowCount());
    };
    Drop({Path("d")});
    // Each pump pass announces the rows added before it.
    EXPECT_EQ(shownRows, (std::vector<int> {0, 1, 2, 3, 4}));
    // No hook call follows the fifth row, so the end of the drop has to announce it.
    EXPECT_EQ(form.fileList->rowCount(), 5);
}
