// リストを更新 in the digest list window's menu: the list chosen in the open dialog gets its
// folder's new files, and the summary line names what was added, changed and missing; a list that
// cannot be updated is an error box, the list as it was.
#include "hash_list_fixture.h"
#include "platform/text/PumpPasses.h"

#include <QAction>
#include <QProcess>
#include <unistd.h>

namespace {

class UpdateListWindowTest : public HashListTest
{
protected:
    QByteArray Sha256Lines(const QStringList& names)
    {
        QProcess process;
        process.setWorkingDirectory(Path(QStringLiteral("tree")));
        process.start(QStringLiteral("sha256sum"), names);
        EXPECT_TRUE(process.waitForFinished(30000));
        return process.readAllStandardOutput();
    }

    QByteArray ReadList()
    {
        QFile file(Path(QStringLiteral("tree/SHA256SUMS")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST_F(UpdateListWindowTest, TheChosenListGetsTheNewFilesAndTheSummarySaysWhatChanged)
{
    for (const char* name : {"same.txt", "changed.txt", "gone.txt"})
        WriteFile(QStringLiteral("tree/") + QLatin1String(name), name);
    const QByteArray original = Sha256Lines(
        {QStringLiteral("same.txt"), QStringLiteral("changed.txt"), QStringLiteral("gone.txt")});
    WriteFile(QStringLiteral("tree/SHA256SUMS"), original);
    WriteFile(QStringLiteral("tree/changed.txt"), "changed");
    ASSERT_TRUE(QFile::remove(Path(QStringLiteral("tree/gone.txt"))));
    WriteFile(QStringLiteral("tree/sub/new.txt"), "new");

    hashForm().show();
    dialogs->fileAnswers.push_back(Path(QStringLiteral("tree/SHA256SUMS")));
    hashForm().UpdateListMenuItem->trigger();

    EXPECT_TRUE(dialogs->boxes.empty()) << dialogs->Texts().join('|').toStdString();
    EXPECT_EQ(ReadList(), original + Sha256Lines({QStringLiteral("sub/new.txt")}));
    EXPECT_EQ(hashForm().SummaryText(),
        QStringLiteral("SHA256SUMS を更新 (変化あり): 1 件追加、変更 1 件 (changed.txt)、"
                       "なし 1 件 (gone.txt)"));
    // Nothing is loaded into the window.
    EXPECT_EQ(hashForm().hashList->RowCount(), 0);
}

// A new file that takes a while to digest: the pump passes while the update works, with the
// digest list window closed to input, and the window is open again after it.
TEST_F(UpdateListWindowTest, TheWindowsPaintWhileANewFileIsDigested)
{
    WriteFile(QStringLiteral("tree/a.txt"), "a");
    WriteFile(QStringLiteral("tree/SHA256SUMS"), Sha256Lines({QStringLiteral("a.txt")}));
    const QString large = WriteFile(QStringLiteral("tree/large.bin"));
    ASSERT_EQ(::truncate(QFile::encodeName(large).constData(), off_t(64) << 20), 0);
    WriteFile(QStringLiteral("tree/small.txt"), "small");
    hashForm().show();
    bool pumpedWhileDisabled = false;
    const QMetaObject::Connection watched
        = QObject::connect(&PumpPasses(), &TPumpPasses::aboutToProcessMessages,
            [&] { pumpedWhileDisabled = pumpedWhileDisabled || !hashForm().isEnabled(); });
    dialogs->fileAnswers.push_back(Path(QStringLiteral("tree/SHA256SUMS")));
    hashForm().UpdateListMenuItem->trigger();
    QObject::disconnect(watched);
    EXPECT_TRUE(pumpedWhileDisabled);
    EXPECT_TRUE(hashForm().isEnabled());
    EXPECT_TRUE(hashForm().SummaryText().startsWith(QStringLiteral("SHA256SUMS を更新")))
        << hashForm().SummaryText().toStdString();
}

TEST_F(UpdateListWindowTest, AListWhoseAlgorithmNothingTellsIsAnErrorBox)
{
    const QByteArray words = "These are only words about the files, and no value of any of them.\n";
    WriteFile(QStringLiteral("tree/SHA256SUMS.txt"), words);
    WriteFile(QStringLiteral("tree/new.txt"), "new");
    hashForm().show();
    hashForm().ShowSummary(QStringLiteral("before"));
    dialogs->fileAnswers.push_back(Path(QStringLiteral("tree/SHA256SUMS.txt")));
    hashForm().UpdateListMenuItem->trigger();
    ASSERT_EQ(dialogs->boxes.size(), 1u) << dialogs->Texts().join('|').toStdString();
    EXPECT_TRUE(
        dialogs->boxes[0].text.startsWith(QStringLiteral("SHA256SUMS.txt を更新できません")))
        << dialogs->boxes[0].text.toStdString();
    EXPECT_EQ(hashForm().SummaryText(), QStringLiteral("before"));
    QFile list(Path(QStringLiteral("tree/SHA256SUMS.txt")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), words);
}

} // namespace
