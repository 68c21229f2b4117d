// The digest run over the selected rows and the file digest computation behind it.
#include "main_window_fixture.h"
#include "platform/base/Exception.h"
#include "platform/widgets/Application.h"
#include "windows/Processing.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// Digests of "abc" from Python's hashlib.
const std::pair<const char*, const char*> AbcDigests[] = {
    {"MD5", "900150983CD24FB0D6963F7D28E17F72"},
    {"SHA1", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
    {"SHA256", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
    {"SHA384",
        "CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAEC"
        "A134C825A7"},
    {"SHA512",
        "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C"
        "23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F"},
};
// The digest of no bytes at all: an empty file gets a real value, unlike a file that cannot be
// opened, whose value stays empty.
const char* EmptyMd5 = "D41D8CD98F00B204E9800998ECF8427E";

} // namespace

// RunWith() comes back only when the run has ended, so tests look inside a run with RunRowHook,
// which is called after a row with the number of rows done so far, and with afterRead, which is
// called as file content is read.
class DigestRunTest : public MainWindowTest
{
protected:
    // Drops `count` files with distinct contents; row i holds "file i".
    void DropFiles(int count)
    {
        QStringList files;
        for (int i = 0; i < count; ++i)
            files << WriteFile(QString("f%1.txt").arg(i), QString("file %1").arg(i).toUtf8());
        Drop(files);
    }

    TGetHashValProcessingForm& progress() { return *forms->GetHashValProcessingForm; }

    // A file of a terabyte of zeros that takes no disk space: far more than a test could read.
    QString HugeFile(const QString& name)
    {
        const QString path = WriteFile(name);
        // truncate() lengthens the file without writing anything. The cast comes before the shift
        // because 1 << 40 does not fit an int; the result is 1,099,511,627,776 bytes.
        EXPECT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(1) << 40), 0);
        return path;
    }
};

// A condition the user-interface thread raises and a reading thread waits for, ten seconds at
// most (a window that never repaints fails the test rather than hanging it).
class RaisedFlag
{
public:
    void Raise()
    {
        {
            const std::lock_guard lock(mutex_);
            raised_ = true;
        }
        changed_.notify_all();
    }
    void Lower()
    {
        const std::lock_guard lock(mutex_);
        raised_ = false;
    }
    bool IsRaised()
    {
        const std::lock_guard lock(mutex_);
        return raised_;
    }
    bool Wait()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return raised_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool raised_ = false;
};

// Watches paint events of a window and its children; `painted` is raised by the first.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget& window)
    {
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.Raise();
        return false;
    }
    RaisedFlag painted;
};

TEST_F(DigestRunTest, RunWritesValueAndTypeOfTheSelectedRowsInTheChosenCase)
{
    // The table holds capitals, so the lower case option has to be off for a direct comparison.
    options.outputLowerCase = false;
    const QString abc = WriteFile("abc.txt", "abc");
    Drop({abc, WriteFile("empty.txt")});
    form.fileListView->SelectAllRows();
    for (const auto& [type, digest] : AbcDigests) {
        SCOPED_TRACE(type);
        RunWith(type);
        EXPECT_EQ(Cell(0, TFileListModel::ValueColumn), digest);
        EXPECT_EQ(Cell(0, TFileListModel::TypeColumn), type);
    }
    // The loop ended with SHA512, so the type changes once more and both rows are computed anew.
    RunWith("MD5");
    EXPECT_EQ(Cell(1, TFileListModel::ValueColumn), EmptyMd5);
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(DigestRunTest, SecondRunWithTheSameTypeOpensNoFileButCountsEveryRow)
{
    DropFiles(3);
    form.fileListView->SelectAllRows();
    RunWith("MD5");
    const QStringList values = Column(TFileListModel::ValueColumn);
    // With the files gone, any attempt to open one would bring up a message box; rows already of
    // the chosen type must be passed over before that.
    for (qsizetype row = 0; row < 3; ++row)
        QFile::remove(Cell(row, TFileListModel::PathColumn));
    QStringList counters;
    form.RunRowHook = [&](qsizetype) { counters << progress().ProcessingLabel->text(); };
    RunWith("MD5");
    EXPECT_TRUE(dialogs->boxes.empty()) << dialogs->Texts().join('\n').toStdString();
    EXPECT_EQ(Column(TFileListModel::ValueColumn), values);
    EXPECT_EQ(counters, QStringList({"1/3", "2/3", "3/3"}));
}

TEST_F(DigestRunTest, TypeChangeRecomputesEverySelectedRow)
{
    DropFiles(2);
    form.fileListView->SelectAllRows();
    RunWith("MD5");
    RunWith("SHA1");
    EXPECT_EQ(Column(TFileListModel::TypeColumn), QStringList({"SHA1", "SHA1"}));
    for (const QString& value : Column(TFileListModel::ValueColumn))
        EXPECT_EQ(value.size(), 40);
}

TEST_F(DigestRunTest, LowerCaseAppliesOnlyToValuesWrittenWhileItIsOn)
{
    options.outputLowerCase = false;
    Drop({WriteFile("abc.txt", "abc")});
    SelectOnly({0});
    RunWith("MD5");
    Drop({WriteFile("abc2.txt", "abc")});
    form.fileListView->SelectAllRows();
    // The first row is already MD5, so the second run skips it and its capitals stay; the new row
    // alone is written in lower case.
    options.outputLowerCase = true;
    RunWith("MD5");
    EXPECT_EQ(Column(TFileListModel::ValueColumn),
        QStringList({AbcDigests[0].second, QString(AbcDigests[0].second).toLower()}));
}

TEST_F(DigestRunTest, OnlySelectedRowsAreDigestedInListOrder)
{
    DropFiles(5);
    // Named in reverse to show that the run goes by position in the list and not by the order of
    // selecting.
    SelectOnly({3, 1});
    QStringList order;
    form.RunRowHook = [&](qsizetype) {
        for (qsizetype row = 0; row < Rows(); ++row) {
            // A row is noted the first time its value is seen filled, which turns the hook's calls
            // into the order of writing.
            if (!Cell(row, TFileListModel::ValueColumn).isEmpty() && !order.contains(Cell(row, 0)))
                order << Cell(row, 0);
        }
    };
    RunWith("MD5");
    EXPECT_EQ(order, QStringList({Cell(1, 0), Cell(3, 0)}));
    EXPECT_EQ(Column(TFileListModel::TypeColumn), QStringList({"", "MD5", "", "MD5", ""}));
}

TEST_F(DigestRunTest, CancelAfterRowKStopsBeforeTheNextAndReenablesTheButton)
{
    DropFiles(10);
    form.fileListView->SelectAllRows();
    form.RunRowHook = [&](qsizetype done) {
        // Three of ten rows are written at this point, so the other seven must end without a type.
        if (done == 3)
            progress().CancelButton->click();
    };
    RunWith("MD5");
    const QStringList types = Column(TFileListModel::TypeColumn);
    EXPECT_EQ(types.mid(0, 3), QStringList(3, "MD5"));
    EXPECT_EQ(types.mid(3), QStringList(7, ""));
    EXPECT_TRUE(progress().CancelButton->isEnabled());
    EXPECT_FALSE(progress().isVisible());
}

TEST_F(DigestRunTest, ProgressBarRoundsHalvesToEven)
{
    DropFiles(8);
    form.fileListView->SelectAllRows();
    std::vector<int> bar;
    form.RunRowHook = [&](qsizetype) { bar.push_back(progress().calcProgressBar->value()); };
    RunWith("MD5");
    // One row of eight is 12.5 percent. A half goes to the even neighbour: 12.5 gives 12 and 37.5
    // gives 38, 62.5 gives 62 and 87.5 gives 88.
    EXPECT_EQ(bar, (std::vector<int> {12, 25, 38, 50, 62, 75, 88, 100}));
}

TEST_F(DigestRunTest, WindowsAreSetForTheRunAndRestoredAfterIt)
{
    DropFiles(1);
    form.fileListView->SelectAllRows();
    // The starting values are the opposite of what is expected, so the test also fails if the hook
    // is never called.
    bool mainEnabled = true, listEnabled = true, barShown = false, progressShown = false;
    form.RunRowHook = [&](qsizetype) {
        mainEnabled = form.isEnabled();
        listEnabled = form.fileListView->isEnabled();
        barShown = progress().calcProgressBar->isVisible();
        progressShown = progress().isVisible();
    };
    RunWith("MD5");
    EXPECT_FALSE(mainEnabled);
    EXPECT_FALSE(listEnabled);
    EXPECT_TRUE(barShown);
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(form.fileListView->isEnabled());
    EXPECT_TRUE(form.fileListView->updatesEnabled());
    EXPECT_FALSE(progress().isVisible());
    EXPECT_FALSE(progress().calcProgressBar->isVisibleTo(&progress()));
    EXPECT_TRUE(progress().calcProgressBar->updatesEnabled());
}

TEST_F(DigestRunTest, ProgressWindowIsCentredOnTheMainWindow)
{
    form.setGeometry(100, 100, 601, 301);
    // As the run does it: shown first, then centred.
    progress().show();
    progress().CentreOn(form);
    QApplication::processEvents();
    const QRect outer = form.frameGeometry();
    const QRect own = progress().frameGeometry();
    // The two halves are cut to whole pixels separately. For widths 600 and 301 this gives 300 -
    // 150 = 150, whereas half of the difference, 299 / 2, would give 149.
    EXPECT_EQ(own.left(), outer.left() + outer.width() / 2 - own.width() / 2);
    EXPECT_EQ(own.top(), outer.top() + outer.height() / 2 - own.height() / 2);
}

TEST_F(DigestRunTest, ErrorLeavingTheRunEndsItAtThatRowAndRestoresTheWindows)
{
    DropFiles(3);
    form.fileListView->SelectAllRows();
    form.RunRowHook = [&](qsizetype done) {
        if (done == 2)
            throw ERangeError();
    };
    // Guard() shows the error in a message box and returns false; the row already written when the
    // hook threw keeps its type.
    EXPECT_FALSE(Application().Guard([&] { RunWith("MD5"); }));
    EXPECT_EQ(Column(TFileListModel::TypeColumn), QStringList({"MD5", "MD5", ""}));
    EXPECT_EQ(dialogs->Texts(), QStringList({"Range check error."}));
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(form.fileListView->isEnabled());
    EXPECT_FALSE(progress().isVisible());
}

TEST_F(DigestRunTest, FileThatCannotBeOpenedGetsAMessageAnEmptyValueAndTheType)
{
    DropFiles(3);
    // Read before the run, as the message has to name this very path.
    const QString missing = Cell(1, TFileListModel::PathColumn);
    QFile::remove(missing);
    form.fileListView->SelectAllRows();
    RunWith("SHA256");
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].title, "Orvex");
    EXPECT_EQ(dialogs->boxes[0].text, "File Can't open : " + missing);
    EXPECT_EQ(dialogs->boxes[0].buttons, QStringList({"OK"}));
    EXPECT_EQ(Cell(1, TFileListModel::ValueColumn), "");
    // The type is written although there is no value, and the run goes on to the row after it.
    EXPECT_EQ(Cell(1, TFileListModel::TypeColumn), "SHA256");
    EXPECT_EQ(Cell(2, TFileListModel::ValueColumn).size(), 64);
}

TEST_F(DigestRunTest, FolderAndFifoRowsCannotBeOpenedAndDoNotHang)
{
    WriteFile("d/x");
    Drop({Path("d/x")});
    // The row stays in the list while its path turns from a file into a folder.
    QFile::remove(Path("d/x"));
    MakeFolder("d/x");
    MakeFolder("p");
    // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a plain
    // open would block the run for good.
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("p/fifo")).constData(), 0600), 0);
    Drop({Path("p")});
    form.fileListView->SelectAllRows();
    RunWith("MD5");
    EXPECT_EQ(dialogs->Texts(),
        QStringList({"File Can't open : " + Path("d/x"), "File Can't open : " + Path("p/fifo")}));
}

// Two names that show the same text (U+FFFD twice) and a name with a lone byte that is neither
// UTF-8 nor Shift-JIS: each row is opened by its own bytes and gets its own file's digest.
TEST_F(DigestRunTest, NamesThatAreNotUtf8GetTheDigestOfTheirOwnFile)
{
    struct Case
    {
        QByteArray name;
        QByteArray content;
        const char* md5; // RFC 1321's test suite
    };
    // In the first name two stray bytes are each shown as U+FFFD; the second name really contains
    // that character twice, as EF BF BD in UTF-8.
    const Case cases[] = {
        {"d/bad\xff\xfe", "a", "0CC175B9C0F1B6A831C399E269772661"},
        {"d/bad\xef\xbf\xbd\xef\xbf\xbd", "abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"only\xff", "message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    };
    options.outputLowerCase = false;
    MakeFolder("d");
    for (const Case& c : cases)
        WriteNativeFile(c.name, c.content);
    DropNative({NativePath("d"), NativePath(cases[2].name)});
    form.fileListView->SelectAllRows();
    RunWith("MD5");
    EXPECT_TRUE(dialogs->boxes.empty()) << dialogs->Texts().join('\n').toStdString();
    ASSERT_EQ(Rows(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Searched by the bytes of the name, because the shown text fits two rows.
        const qsizetype found = RowOf(NativePath(c.name));
        ASSERT_GE(found, 0);
        EXPECT_EQ(Cell(found, TFileListModel::ValueColumn), c.md5);
    }
}

TEST_F(DigestRunTest, FileMessageShowsThePathAsItsCellShowsIt)
{
    // The two bytes 83 41 are the Shift-JIS form of the katakana letter that the message is
    // expected to show.
    const QByteArray sjisName = WriteNativeFile("\x83\x41.txt");
    DropNative({sjisName});
    // Removed by its raw bytes, since the decoded text need not encode back to the same name.
    ASSERT_EQ(unlink(sjisName.constData()), 0);
    form.fileListView->SelectAllRows();
    RunWith("MD5");
    EXPECT_EQ(dialogs->Texts(), QStringList({"File Can't open : " + Path(u"ア.txt"_qs)}));
}

TEST_F(DigestRunTest, NoSelectorEntryShowsErrorForEveryRowAndWritesEmptyCells)
{
    DropFiles(2);
    form.fileListView->SelectAllRows();
    // Index -1 leaves the combo box without a current entry. The handler is then called directly,
    // because RunWith() takes a type to run with.
    form.digestComboBox->setCurrentIndex(-1);
    form.execButtonClick();
    EXPECT_EQ(dialogs->Texts(), QStringList({"Error!!", "Error!!"}));
    EXPECT_EQ(Column(TFileListModel::ValueColumn), QStringList({"", ""}));
    EXPECT_EQ(Column(TFileListModel::TypeColumn), QStringList({"", ""}));
}

TEST_F(DigestRunTest, RunWithoutSelectionDoesNothing)
{
    DropFiles(2);
    bool ran = false;
    form.RunRowHook = [&](qsizetype) { ran = true; };
    // click() does nothing on a disabled button, so without this the test could pass without the
    // handler being reached.
    form.execButton->setEnabled(true);
    form.execButton->click();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(progress().isVisible());
}

// Each row's counter, bar and boxes appear when the row is reached, whatever order the workers
// finish in: rows digested, rows whose files are missing and a row already of the chosen type.
TEST_F(DigestRunTest, CounterBarAndMessagesFollowTheRowsInOrder)
{
    DropFiles(6);
    // Row 2 gets its digest beforehand, so the run below meets a row it has nothing to do for.
    SelectOnly({2});
    RunWith("MD5");
    const QString missing1 = Cell(1, TFileListModel::PathColumn);
    const QString missing4 = Cell(4, TFileListModel::PathColumn);
    QFile::remove(missing1);
    QFile::remove(missing4);
    form.RunPipelineOptions.workers = 3;
    // The first file is the slowest, so later rows are done long before it.
    const std::string first = QFile::encodeName(Cell(0, TFileListModel::PathColumn)).toStdString();
    // Called where the file is read, away from the user-interface thread, so it touches nothing
    // but its arguments and a string that no longer changes.
    form.RunPipelineOptions.afterRead = [&](const std::string& path, uint64_t) {
        if (path == first)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    struct Seen
    {
        QString counter;
        int bar;
        qsizetype boxes;
        QString value;
    };
    std::vector<Seen> seen;
    form.RunRowHook = [&](qsizetype done) {
        // The row just finished is done - 1. All four things are copied now, because the next row
        // changes them.
        seen.push_back({progress().ProcessingLabel->text(), progress().calcProgressBar->value(),
            qsizetype(dialogs->boxes.size()), Cell(done - 1, TFileListModel::ValueColumn)});
    };
    form.fileListView->SelectAllRows();
    RunWith("MD5");
    const std::vector<QString> counters = {"1/6", "2/6", "3/6", "4/6", "5/6", "6/6"};
    const std::vector<int> bars = {17, 33, 50, 67, 83, 100};
    // Rows 1 and 4 have lost their files, so the number of boxes rises exactly there, even if a
    // worker noticed the missing file much earlier.
    const std::vector<qsizetype> boxes = {0, 1, 1, 1, 2, 2};
    ASSERT_EQ(seen.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(seen[i].counter, counters[i]) << i;
        EXPECT_EQ(seen[i].bar, bars[i]) << i;
        EXPECT_EQ(seen[i].boxes, boxes[i]) << i;
        // An MD5 value has 32 digits; the two rows without a file stay empty.
        EXPECT_EQ(seen[i].value.size(), i == 1 || i == 4 ? 0 : 32) << i;
    }
    EXPECT_EQ(dialogs->Texts(),
        QStringList({"File Can't open : " + missing1, "File Can't open : " + missing4}));
    EXPECT_EQ(Column(TFileListModel::TypeColumn), QStringList(6, "MD5"));
}

// Cancel pressed while a huge file is digested: the run ends at once, no row is written after
// the press (not even one whose file was done), and the windows are as before the run.
TEST_F(DigestRunTest, CancelDuringALargeFileStopsAtOnceAndWritesNothingMore)
{
    const QString before = WriteFile("a.txt", "a");
    const QString huge = HugeFile("huge.bin");
    const QString after = WriteFile("c.txt", "c");
    Drop({before, huge, after});
    form.fileListView->SelectAllRows();
    form.RunPipelineOptions.workers = 2;
    // 中止 is pressed once the first row is written and the huge file is being read, each of
    // which counts once; the press reaches the button through the pump of the wait for the huge
    // file, as a user's click would.
    std::atomic<int> ready {0};
    const auto pressWhenReady = [&] {
        if (++ready == 2)
            QMetaObject::invokeMethod(
                progress().CancelButton, &QPushButton::click, Qt::QueuedConnection);
    };
    std::atomic<bool> hugeRead {false};
    const std::string hugePath = QFile::encodeName(huge).toStdString();
    // Every copy of the read hook holds the token: once only ours and the options' are left,
    // no pipeline of the run is left to go on reading.
    const auto token = std::make_shared<int>();
    form.RunPipelineOptions.afterRead = [&, token](const std::string& path, uint64_t) {
        if (path == hugePath && !hugeRead.exchange(true))
            pressWhenReady();
    };
    form.RunRowHook = [&](qsizetype done) {
        if (done == 1)
            pressWhenReady();
    };
    RunWith("SHA256");
    EXPECT_EQ(ready.load(), 2);
    EXPECT_EQ(token.use_count(), 2) << "the huge file may still be read";
    EXPECT_EQ(Column(TFileListModel::TypeColumn), QStringList({"SHA256", "", ""}));
    EXPECT_TRUE(progress().CancelButton->isEnabled());
    EXPECT_FALSE(progress().isVisible());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(form.fileListView->isEnabled());
    EXPECT_TRUE(dialogs->boxes.empty());
}

// While one file is being read, the progress window repaints: the file's read waits until a
// paint has happened, which only the user-interface thread's pump can bring.
TEST_F(DigestRunTest, TheWindowsRepaintWhileOneFileIsDigested)
{
    Drop({WriteFile("slow.bin", QByteArray(100000, 'x'))});
    form.fileListView->SelectAllRows();
    PaintWatch watch(progress());
    bool paintedWhileReading = false;
    form.RunPipelineOptions.afterRead = [&](const std::string&, uint64_t delivered) {
        if (delivered == 8192)
            paintedWhileReading = watch.painted.Wait();
    };
    RunWith("SHA1");
    EXPECT_TRUE(paintedWhileReading);
    EXPECT_EQ(Cell(0, TFileListModel::ValueColumn).size(), 40);
}

// A large file being read: a line under the counter tells its bytes, the run's, the speed and the
// time left, the window grown by that line; after the run the window is as designed again, and a
// run of small files never shows the line.
TEST_F(DigestRunTest, ALargeFileShowsItsBytesUnderTheCounter)
{
    const QString large = WriteFile("large.bin");
    ASSERT_EQ(::truncate(QFile::encodeName(large).constData(), off_t(32) << 20), 0);
    Drop({WriteFile("small.txt", "small"), large});
    form.fileListView->SelectAllRows();
    const QLabel& line = *progress().ByteProgressLabel;
    const QSize designed = progress().size();
    RaisedFlag seen;
    QString shown;
    QSize grown;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        // Seen once it tells megabytes of the file read.
        if (!seen.IsRaised() && !line.isHidden()
            && line.geometry().bottom() < line.parentWidget()->height()
            && line.text().contains(QRegularExpression(u"^[0-9.]+ MB /"_qs))) {
            shown = line.text();
            grown = progress().size();
            seen.Raise();
        }
    });
    look.start(5);
    const std::string largePath = QFile::encodeName(large).toStdString();
    form.RunPipelineOptions.afterRead = [&](const std::string& path, uint64_t delivered) {
        // Halfway through the large file, the read waits until the line has been seen.
        if (path == largePath && delivered >= (16u << 20) && delivered < (16u << 20) + 65536)
            seen.Wait();
    };
    RunWith("MD5");
    ASSERT_TRUE(seen.IsRaised());
    // "16 MB / 34 MB · 全体 16 MB / 34 MB · 618 MB/s · 残り 1 秒", the figures as they were.
    const QRegularExpression shape(u"^[0-9.]+ MB / 34 MB · 全体 [0-9.]+ MB / 34 MB · "
                                   u"[0-9.]+ [kMG]?B/s · 残り [0-9]+ 秒$"_qs);
    EXPECT_TRUE(shape.match(shown).hasMatch()) << shown.toStdString();
    EXPECT_GT(grown.height(), designed.height());
    EXPECT_TRUE(line.isHidden());
    EXPECT_EQ(progress().size(), designed);
    EXPECT_EQ(Cell(1, TFileListModel::ValueColumn).size(), 32);

    form.RunPipelineOptions.afterRead = nullptr;
    seen.Lower();
    SelectOnly({0});
    RunWith("SHA1");
    EXPECT_FALSE(seen.IsRaised());
}

// The progress window is a tool window of the window that started the work: the window manager
// keeps it above that window (the main window for a run, the digest list for a comparison).
TEST_F(DigestRunTest, TheProgressWindowStaysAboveTheWindowThatStartedTheWork)
{
    Drop({WriteFile("a.txt", "a")});
    form.fileListView->SelectAllRows();
    QWindow* owner = nullptr;
    form.RunRowHook = [&](qsizetype) { owner = progress().windowHandle()->transientParent(); };
    RunWith("MD5");
    EXPECT_TRUE(progress().windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(owner, form.windowHandle());

    THashListForm& hashForm = *forms->HashListForm;
    digestListArray entries;
    entries.push_back({Cell(0, TFileListModel::ValueColumn).toLatin1(), "128", "a.txt"});
    hashForm.hashList->AppendEntries(std::move(entries));
    hashForm.show();
    hashForm.HashListView->SelectAllRows();
    owner = nullptr;
    hashForm.CompareRowHook
        = [&](qsizetype) { owner = progress().windowHandle()->transientParent(); };
    hashForm.CompareBitBtnClick();
    EXPECT_EQ(owner, hashForm.windowHandle());
}
