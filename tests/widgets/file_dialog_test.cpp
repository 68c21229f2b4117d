// The program's file dialog: it never opens the files it lists, and the save dialog refuses a
// name whose folder does not exist.
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/ToolkitTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names of the entries of a folder that were opened, as the kernel reports them.
class OpenedEntries
{
public:
    // The watch counts only what happens after construction, so a test builds this object once its
    // own files are written. IN_NONBLOCK matters to Names(): with no event left, read() fails at
    // once instead of waiting for the next one.
    explicit OpenedEntries(const QString& folder)
        : fd_(inotify_init1(IN_NONBLOCK))
    {
        // A watch on a folder reports events for its direct entries as well as for the folder
        // itself, but not for what lies in subfolders.
        inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
    }
    // Closing the descriptor also drops the watch that belongs to it.
    ~OpenedEntries() { close(fd_); }
    // The object owns the descriptor; a copy would close it a second time.
    OpenedEntries(const OpenedEntries&) = delete;
    OpenedEntries& operator=(const OpenedEntries&) = delete;

    // Drains the event queue although it is const: each name comes back once, in the order of its
    // first event, and a second call reports only what happened since.
    QStringList Names() const
    {
        QStringList names;
        // The events are read in place, hence the alignment. The buffer must hold at least one
        // event with its name, or read() fails; a name of 255 bytes needs far less than 4096.
        alignas(inotify_event) char buffer[4096];
        // read() hands over whole events only, so the inner loop never meets one cut off at the
        // end of the buffer.
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events without a name are the folder itself, which is listed.
                if (event->len > 0 && !names.contains(QString::fromUtf8(event->name)))
                    names << QString::fromUtf8(event->name);
                // Events vary in length: len counts the name together with its padding of null
                // bytes, so header plus len lands exactly on the next event.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int fd_;
};

// A save dialog that records a refusal instead of showing its box.
class RecordingFileDialog : public TQtFileDialog
{
public:
    using TQtFileDialog::accept;
    using TQtFileDialog::TQtFileDialog;
    QStringList refusedFolders;

protected:
    // Returns at once, so accept() can run in a test where nobody would answer a modal box.
    void RefuseMissingFolder(const QString& folder) override { refusedFolders << folder; }
};

TFileDialog SaveSettings(const QString& folder)
{
    TFileDialog settings;
    settings.kind = TFileDialog::TKind::Save;
    settings.title = QStringLiteral("Orvex - リストの保存");
    settings.types = {{QStringLiteral("GNU md5sum 互換(*.md5)"), QStringLiteral("*.md5")}};
    settings.initialFolder = folder;
    return settings;
}

} // namespace

TEST(FileDialog, ListsAFolderWithoutOpeningAnyOfItsFiles)
{
    QTemporaryDir scratch;
    // Contents Qt would otherwise read to tell the type: no extension, and an extension that
    // two types share.
    for (const char* name : {"data", "list.ts", "notes.txt"}) {
        // Each file is closed at the end of its pass, so its content is on disk before the dialog
        // lists the folder.
        QFile file(scratch.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    // Opening a FIFO for reading blocks until a writer comes.
    ASSERT_EQ(mkfifo(QFile::encodeName(scratch.filePath("pipe")).constData(), 0600), 0);
    // Created after the files, since opening them for writing above would otherwise be reported as
    // well.
    const OpenedEntries opened(scratch.path());

    TFileDialog settings;
    settings.types = {{QStringLiteral("すべて"), QStringLiteral("*")}};
    settings.initialFolder = scratch.path();
    TQtFileDialog dialog(settings, nullptr);
    dialog.setViewMode(QFileDialog::Detail);
    // Qt counts a FIFO among the system entries; without this flag "pipe" would not be listed and
    // the wait below would run out.
    dialog.setFilter(dialog.filter() | QDir::System);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // Every entry listed with its type, which the model gathers with its icon.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The model gathers its entries in the background, so an entry may be missing, or have
            // no type yet, on the first tries; qWaitFor runs the event loop between them.
            for (const char* name : {"data", "list.ts", "notes.txt", "pipe"}) {
                const QModelIndex entry = model->index(scratch.filePath(QString::fromUtf8(name)));
                if (!entry.isValid() || model->type(entry).isEmpty())
                    return false;
            }
            return true;
        },
        5000));
    // Checked only after all four types are known; before that, an empty list would prove nothing.
    EXPECT_EQ(opened.Names(), QStringList());
    EXPECT_EQ(model->type(model->index(scratch.filePath("notes.txt"))),
        TNameOnlyIconProvider().type(QFileInfo(scratch.filePath("notes.txt"))));
}

TEST(FileDialog, SaveRefusesANameWhoseFolderDoesNotExist)
{
    QTemporaryDir scratch;
    const QString missing = scratch.filePath("nonexistent");
    RecordingFileDialog dialog(SaveSettings(scratch.path()), nullptr);
    dialog.show();
    dialog.selectFile(missing + "/x.md5");
    dialog.accept();
    EXPECT_EQ(dialog.refusedFolders, QStringList({missing}));
    // A refusal leaves the dialog open and not accepted, so the same dialog can be given another
    // name below.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.selectFile(scratch.filePath("x.md5"));
    dialog.accept();
    // Still the one refusal from before: the second name, in an existing folder, added none.
    EXPECT_EQ(dialog.refusedFolders.size(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // SaveSettings sets no file name, so the name checked below comes from TakeChoice.
    TFileDialog chosen = SaveSettings(scratch.path());
    dialog.TakeChoice(chosen);
    EXPECT_EQ(chosen.fileName, scratch.filePath("x.md5"));
    // typeIndex counts from 1, so the only type is 1.
    EXPECT_EQ(chosen.typeIndex, 1);
}

TEST(FileDialog, FolderCheckAndItsMessage)
{
    QTemporaryDir scratch;
    EXPECT_TRUE(FolderOfFileExists(scratch.filePath("x.md5")));
    EXPECT_FALSE(FolderOfFileExists(scratch.filePath("none/x.md5")));
    // A file standing where the folder should be is no folder.
    QFile file(scratch.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_FALSE(FolderOfFileExists(scratch.filePath("plain/x.md5")));

    // The translation has to be in place before the message is built, as the last check looks for
    // Qt's English wording.
    ASSERT_TRUE(UseJapaneseToolkitTexts());
    const QString text = MissingFolderText(QStringLiteral("/tmp/none"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("/tmp/none\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Directory not found"))) << text.toStdString();
}

TEST(FileDialog, OpenAddsTheDefaultExtensionOnlyToANameThatDoesNotExist)
{
    QTemporaryDir scratch;
    for (const char* name : {"SHA256SUMS", "CHECKSUM.md5"}) {
        QFile file(scratch.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // An existing name stays as typed, be it a file or the folder itself. "CHECKSUM" does not
    // exist, so it becomes "CHECKSUM.md5"; "missing" gains the extension though neither form
    // exists; "missing.txt" already has an extension and keeps it.
    const std::pair<QString, QString> cases[] = {
        {scratch.filePath("SHA256SUMS"), scratch.filePath("SHA256SUMS")},
        {scratch.filePath("CHECKSUM"), scratch.filePath("CHECKSUM.md5")},
        {scratch.filePath("missing"), scratch.filePath("missing.md5")},
        {scratch.filePath("missing.txt"), scratch.filePath("missing.txt")},
        {scratch.path(), scratch.path()},
    };
    for (const auto& [typed, opened] : cases)
        EXPECT_EQ(OpenedFileName(typed, QStringLiteral("md5")), opened) << typed.toStdString();
    EXPECT_EQ(OpenedFileName(scratch.filePath("missing"), QString()), scratch.filePath("missing"));
}

TEST(FileDialog, ShowsEachTypesLabelAsGivenAndFiltersByThePatternBehindIt)
{
    QTemporaryDir scratch;
    for (const char* name : {"SHA256SUMS", "list.md5"}) {
        QFile file(scratch.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TFileDialog settings;
    // The second label says *.* while its pattern is *. As a wildcard *.* asks for a dot, which
    // "SHA256SUMS" lacks, so the filter must come from the pattern and not from the label.
    settings.types = {{QStringLiteral("GNU md5sum 互換(*.md5)"), QStringLiteral("*.md5")},
        {QStringLiteral("すべてのファイル(*.*)"), QStringLiteral("*")}};
    // With a default extension set, the chosen name below also shows that an existing "SHA256SUMS"
    // does not turn into "SHA256SUMS.md5".
    settings.defaultExtension = QStringLiteral("md5");
    settings.fileMustExist = false;
    settings.initialFolder = scratch.path();
    TQtFileDialog dialog(settings, nullptr);
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), settings.types[0].label);
    EXPECT_EQ(types->itemText(1), settings.types[1].label);

    // The combo box shows bare labels, but selecting goes by the full filter string that
    // FileTypeFilter builds from label and pattern.
    dialog.selectNameFilter(FileTypeFilter(settings.types[1]));
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->nameFilters(), QStringList({"*"}));
    dialog.selectFile(scratch.filePath("SHA256SUMS"));
    TFileDialog chosen = settings;
    dialog.TakeChoice(chosen);
    EXPECT_EQ(chosen.fileName, scratch.filePath("SHA256SUMS"));
    // types[1] is reported as 2, counted from 1.
    EXPECT_EQ(chosen.typeIndex, 2);
}

// The type label's access key moves to the type box; a type of several patterns shows every name
// one of them matches.
TEST(FileDialog, TheTypeLabelsKeyMovesToTheTypeBoxAndATypeTakesSeveralPatterns)
{
    QTemporaryDir scratch;
    for (const char* name : {"SHA256SUMS", "Fedora-39-CHECKSUM", "a.sha256", "web.txt", "a.bin"}) {
        QFile file(scratch.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TFileDialog settings;
    settings.types = {{QStringLiteral("チェックサムのリスト"),
                          QStringLiteral("SHA256SUMS *-CHECKSUM *.sha256 *.txt")},
        {QStringLiteral("すべてのファイル(*.*)"), QStringLiteral("*")}};
    settings.initialFolder = scratch.path();
    TQtFileDialog dialog(settings, nullptr);
    dialog.show();
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(label->buddy(), types);
    // Focus and access keys work only in the active window, so the dialog is made active before
    // the key is sent.
    QApplication::setActiveWindow(&dialog);
    // Focus starts in the name field, so finding it in the type box afterwards is the work of
    // Alt+T.
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setFocus();
    QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), types);

    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // The first type applies without being selected; its one string is split at the spaces into
    // four patterns, kept in order.
    EXPECT_EQ(model->nameFilters(), QStringList({"SHA256SUMS", "*-CHECKSUM", "*.sha256", "*.txt"}));
}
