// A termination signal ends the program as the close box would: the work going on is cancelled,
// a box open is closed, the settings are saved and the program ends.
#include "platform/widgets/Application.h"
#include "platform/widgets/EndSignals.h"
#include "settings_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QTimer>

namespace {

class EndOnSignalTest : public SettingsTest
{
protected:
    EndOnSignalTest()
    {
        Start();
        QObject::connect(
            &endSignals, &TEndSignals::Received, &Main(), [this] { Main().EndOnSignal(); });
        Main().EndProgram = [this] { ++ended; };
    }

    QStringList WriteFiles(int count) const
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            paths << folder.filePath(QString("files/f%1").arg(i));
            QDir().mkpath(QFileInfo(paths.back()).absolutePath());
            QFile file(paths.back());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("abc");
        }
        return paths;
    }

    void Drop(const QStringList& paths)
    {
        QList<QByteArray> native;
        for (const QString& path : paths)
            native << QFile::encodeName(path);
        Main().FormDropFiles(native);
    }

    // Raised on this thread, the signal is read at the next pass of the message pump.
    static void Signal(int signalNumber)
    {
        ASSERT_EQ(raise(signalNumber), 0);
        Application().ResetMessagePump();
    }

    bool Ended()
    {
        return QTest::qWaitFor([this] { return ended > 0; }, 10000);
    }

    // Saved as at a close: keys of every section are in the file, which start-up left empty.
    bool SavedAsAtAClose() const
    {
        const QByteArray text = Settings();
        return text.contains("outputLowerCase=") && text.contains("mainFormWidth=")
            && text.contains("BGColor=");
    }

    TEndSignals endSignals;
    int ended = 0;
};

} // namespace

TEST_F(EndOnSignalTest, ADigestRunIsCancelledThenTheSettingsAreSavedAndTheProgramEnds)
{
    Drop(WriteFiles(3));
    Main().fileListView->SelectAllRows();
    Main().RunRowHook = [](qsizetype done) {
        if (done == 1)
            Signal(SIGTERM);
    };
    Main().digestComboBox->setCurrentText("MD5");
    Main().execButtonClick();
    EXPECT_FALSE(Main().fileList->At(0).value.isEmpty());
    EXPECT_TRUE(Main().fileList->At(1).value.isEmpty());
    EXPECT_TRUE(Main().fileList->At(2).value.isEmpty());
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(SavedAsAtAClose()) << Settings().toStdString();
    // A second signal while ending, or after, ends nothing more.
    Signal(SIGTERM);
    QCoreApplication::processEvents();
    EXPECT_EQ(ended, 1);
}

TEST_F(EndOnSignalTest, AListingIsCancelledWithTheRowsSoFarKept)
{
    Main().AddingHook = [this] {
        if (Main().fileList->RowCount() == 2)
            Signal(SIGINT);
    };
    Drop({QFileInfo(WriteFiles(6).front()).absolutePath()});
    EXPECT_EQ(Main().fileList->RowCount(), 2);
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(SavedAsAtAClose());
}

TEST_F(EndOnSignalTest, ALoadIsStoppedWithNothingAddedThenTheProgramEnds)
{
    const QString list = folder.filePath("list.md5");
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("900150983cd24fb0d6963f7d28e17f72 *a.txt\r\n").repeated(1000));
    }
    // Read at the load's first pass of the message pump.
    Signal(SIGTERM);
    EXPECT_FALSE(Main().LoadDigestListIntoWindow(list));
    EXPECT_EQ(forms->HashListForm->hashList->RowCount(), 0);
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(SavedAsAtAClose());
}

TEST_F(EndOnSignalTest, ABoxOpenIsClosedFirst)
{
    Application().SetDialogs(nullptr);
    QTimer::singleShot(50, [] { Signal(SIGHUP); });
    // Should the box stay open, it is closed later and the test fails rather than hangs.
    QTimer::singleShot(15000, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    Application().Dialogs().ShowMessage("File Can't open : x");
    Application().SetDialogs(&*dialogs);
    EXPECT_EQ(ended, 0) << "ended while the box was still open";
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(SavedAsAtAClose());
}

TEST_F(EndOnSignalTest, SettingsThatCannotBeWrittenDoNotKeepTheProgramAlive)
{
    const QString unwritable = folder.filePath("taken");
    ASSERT_TRUE(QDir().mkdir(unwritable));
    Main().SettingsLocation.writeTo = unwritable;
    Signal(SIGTERM);
    ASSERT_TRUE(Ended());
    // Nobody may be there to answer a box.
    EXPECT_TRUE(dialogs->boxes.empty());
}
