// リストで検証: a list chosen in the open dialog is loaded, the files it names are added, digested
// with the rows' digest types and compared. One small tree with a good, a corrupted, a missing and
// an unreadable file (a folder of the file's name, unreadable to root too) and one the lists do not
// name, against every list shape; the results agree with what coreutils' checker says for the same
// list where it reads it.
#include "hash_list_fixture.h"
#include "support/TestNames.h"

#include <QAction>
#include <QCryptographicHash>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace {

struct TVerifyCase
{
    const char* name;
    const char* tool; // the checker that reads the list, or none
    // Makes the list in the tree while every file is whole: the tool's arguments and what to
    // do with its output.
    QStringList arguments;
    const char* listName;
    QByteArray (*edit)(QByteArray list);
};

QByteArray AsIs(QByteArray list)
{
    return list;
}

QByteArray WithCrLf(QByteArray list)
{
    return list.replace("\n", "\r\n");
}

QByteArray Signed(QByteArray list)
{
    return "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n# image.iso: 4096 bytes\n" + list
        + "-----BEGIN PGP SIGNATURE-----\n\niQIzBAEBCAAdFiEE0123/abc+\n=kQ2x\n"
          "-----END PGP SIGNATURE-----\n";
}

const QStringList Plain {QStringLiteral("good.txt"), QStringLiteral("bad.txt"),
    QStringLiteral("missing.txt"), QStringLiteral("unreadable.txt"), QStringLiteral("sub/s.txt")};

void PrintTo(const TVerifyCase& c, std::ostream* out)
{
    *out << c.name;
}

class VerifyListTest : public HashListTest, public ::testing::WithParamInterface<TVerifyCase>
{
protected:
    void MakeTree()
    {
        for (const QString& name : Plain
                + QStringList {QStringLiteral("café 1.txt"), QStringLiteral("日本語.txt"),
                    QStringLiteral("new\nline.txt"), QStringLiteral("back\\slash.txt")})
            WriteFile(QStringLiteral("tree/") + name, "content of " + name.toUtf8());
        WriteFile(QStringLiteral("tree/extra.txt"), "in no list");
    }

    void Spoil()
    {
        WriteFile(QStringLiteral("tree/bad.txt"), "corrupted");
        ASSERT_TRUE(QFile::remove(Path(QStringLiteral("tree/missing.txt"))));
        ASSERT_TRUE(QFile::remove(Path(QStringLiteral("tree/unreadable.txt"))));
        MakeFolder(QStringLiteral("tree/unreadable.txt"));
    }

    QProcess& Run(const QString& program, const QStringList& arguments)
    {
        process_.setWorkingDirectory(Path(QStringLiteral("tree")));
        process_.start(program, arguments);
        EXPECT_TRUE(process_.waitForFinished(30000)) << program.toStdString();
        return process_;
    }

    QString MakeList(const TVerifyCase& c)
    {
        const QStringList arguments = c.arguments;
        const QByteArray made = Run(arguments.first(), arguments.mid(1)).readAllStandardOutput();
        return WriteFile(QStringLiteral("tree/") + QString::fromLatin1(c.listName), c.edit(made));
    }

    // Through the menu, the open dialog answered with the list.
    void VerifyThroughTheMenu(const QString& list)
    {
        dialogs->fileAnswers.push_back(list);
        form.VerifyMenuItem->trigger();
    }

    // The results of the rows that name a file, in order.
    QStringList NamedResults()
    {
        QStringList results;
        for (qsizetype row = 0; row < hashList().RowCount(); ++row) {
            if (!hashList().CellText(row, THashListModel::FileNameColumn).trimmed().isEmpty())
                results << hashList().CellText(row, THashListModel::ResultColumn);
        }
        return results;
    }

    // Coreutils' word on each line it checks, as the results of the same rows.
    QStringList CoreutilsResults(const TVerifyCase& c, const QString& list)
    {
        QProcess& check = Run(QString::fromLatin1(c.tool), {QStringLiteral("-c"), list});
        QStringList results;
        for (const QByteArray& line : check.readAllStandardOutput().split('\n')) {
            if (line.endsWith(": OK"))
                results << QStringLiteral("OK");
            else if (line.endsWith(": FAILED"))
                results << QStringLiteral("不一致");
            else if (line.endsWith(": FAILED open or read"))
                results << (line.contains("unreadable.txt") ? QStringLiteral("読めません")
                                                            : QStringLiteral("ファイルなし"));
        }
        return results;
    }

    QProcess process_;
};

TEST_P(VerifyListTest, ResultsAgreeWithCoreutils)
{
    const TVerifyCase& c = GetParam();
    MakeTree();
    const QString list = MakeList(c);
    Spoil();
    const int chosenType = form.digestComboBox->currentIndex();
    VerifyThroughTheMenu(list);
    EXPECT_EQ(NamedResults(), CoreutilsResults(c, list));
    // No box for the file that could not be read: its row says why.
    EXPECT_TRUE(dialogs->boxes.empty()) << dialogs->Texts().join('|').toStdString();
    EXPECT_TRUE(hashForm().SummaryText().startsWith(QStringLiteral("問題あり")))
        << hashForm().SummaryText().toStdString();
    EXPECT_EQ(form.digestComboBox->currentIndex(), chosenType);
    EXPECT_TRUE(hashForm().isVisible());
    // The extra file is named by no list: it is not added.
    EXPECT_EQ(RowOf(QFile::encodeName(Path(QStringLiteral("tree/extra.txt")))), -1);
}

INSTANTIATE_TEST_SUITE_P(Lists, VerifyListTest,
    ::testing::Values(
        TVerifyCase {"GnuText", "sha256sum", QStringList {"sha256sum"} + Plain, "SHA256SUMS", AsIs},
        TVerifyCase {"GnuBinary", "sha256sum", QStringList {"sha256sum", "-b"} + Plain,
            "binary.sha256", AsIs},
        TVerifyCase {"DotSlash", "sha1sum",
            {"sha1sum", "./good.txt", "./bad.txt", "./sub/s.txt", "./missing.txt"}, "dotted.sha1",
            AsIs},
        TVerifyCase {"Escaped", "sha256sum",
            {"sha256sum", "new\nline.txt", "back\\slash.txt", "bad.txt"}, "escaped.sha256", AsIs},
        TVerifyCase {"BsdMd5", "md5sum", QStringList {"md5sum", "--tag"} + Plain, "MD5SUMS", AsIs},
        TVerifyCase {"Tagged", "sha512sum", QStringList {"sha512sum", "--tag"} + Plain,
            "tagged.sha512", AsIs},
        TVerifyCase {"SignedChecksum", "sha256sum", QStringList {"sha256sum", "--tag"} + Plain,
            "CHECKSUM", Signed},
        TVerifyCase {
            "CrLf", "sha256sum", QStringList {"sha256sum"} + Plain, "crlf.sha256", WithCrLf},
        TVerifyCase {"Utf8Names", "sha384sum",
            {"sha384sum", "café 1.txt", "日本語.txt", "bad.txt", "missing.txt"}, "names.sha384",
            AsIs}),
    NameCasesBy([](const TVerifyCase& c) { return std::string(c.name); }));

class VerifyTest : public HashListTest
{
protected:
    QByteArray Sha256Of(const QByteArray& content)
    {
        return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
    }
    QByteArray Md5Of(const QByteArray& content)
    {
        return QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
    }
};

// Names in Shift-JIS, absolute names, a file named by rows of two digest types (digested with the
// first row's), a row without a name (compared by value), and a file already in the main list.
TEST_F(VerifyTest, ShiftJisAbsoluteNamesTwoTypesAndRowsWithoutNames)
{
    const QString japanese = WriteFile(QStringLiteral("tree/日本語.txt"), "japanese");
    const QString abs = WriteFile(QStringLiteral("elsewhere/abs.txt"), "absolute");
    const QString listed = WriteFile(QStringLiteral("tree/listed.txt"), "listed");
    Drop({listed});
    const QByteArray list = Md5Of("japanese") + " *\x93\xfa\x96\x7b\x8c\xea.txt\r\n"
        + Sha256Of("absolute") + " *" + abs.toUtf8() + "\r\n" + Sha256Of("listed")
        + " *listed.txt\r\n" + Md5Of("listed") + " *listed.txt\r\n";
    const QString path = WriteFile(QStringLiteral("tree/sjis.md5"), list);
    form.VerifyWithListFile(path);
    EXPECT_EQ(HashColumn(THashListModel::ResultColumn), QStringList({"OK", "OK", "OK", "未計算"}));
    EXPECT_EQ(
        HashColumn(THashListModel::MatchedColumn).mid(0, 3), QStringList({japanese, abs, listed}));
    // The file already listed was not added again.
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(form.fileList->At(RowOf(QFile::encodeName(listed))).value.size(), 64);

    // Free text without names: its values are compared with the main list as the comparison does.
    const QString pasted = WriteFile(QStringLiteral("mail.txt"),
        "Hello,\nthe value is " + Sha256Of("absolute") + " and that is all.\n");
    form.VerifyWithListFile(pasted);
    EXPECT_EQ(hashList().CellText(4, THashListModel::ResultColumn), QStringLiteral("OK"));
    EXPECT_EQ(hashList().CellText(4, THashListModel::MatchedColumn), abs);
    EXPECT_TRUE(hashForm().SummaryText().startsWith(QStringLiteral("すべて OK")))
        << hashForm().SummaryText().toStdString();
}

TEST_F(VerifyTest, AnUnreadableRowTellsWhyInItsTooltip)
{
    MakeFolder(QStringLiteral("tree/folder.txt"));
    const QString path
        = WriteFile(QStringLiteral("tree/list.sha256"), Sha256Of("x") + "  folder.txt\n");
    form.VerifyWithListFile(path);
    ASSERT_EQ(hashList().RowCount(), 1);
    EXPECT_EQ(hashList().CellText(0, THashListModel::ResultColumn), QStringLiteral("読めません"));
    const QString tip
        = hashList().index(0, THashListModel::ResultColumn).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(Path(QStringLiteral("tree/folder.txt")))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QString::fromLocal8Bit(std::strerror(EISDIR)))) << tip.toStdString();
    EXPECT_TRUE(hashForm().SummaryText().contains(QStringLiteral("読めません 1")));
}

TEST_F(VerifyTest, AStopWhileTheNamedFilesAreAddedEndsTheVerification)
{
    WriteFile(QStringLiteral("a.txt"), "a");
    WriteFile(QStringLiteral("b.txt"), "b");
    const QString path = WriteFile(QStringLiteral("list.sha256"),
        Sha256Of("a") + "  a.txt\n" + Sha256Of("b") + "  b.txt\n");
    form.AddingHook = [&] { forms->ProcessingForm->CancelButtonClick(); };
    form.VerifyWithListFile(path);
    form.AddingHook = nullptr;
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(HashColumn(THashListModel::ResultColumn), QStringList({"", ""}));
    EXPECT_TRUE(form.MainListOpen());
    EXPECT_TRUE(form.isEnabled());
}

TEST_F(VerifyTest, TheDigestListsContextMenuVerifiesToo)
{
    const QString good = WriteFile(QStringLiteral("a.txt"), "a");
    const QString path = WriteFile(QStringLiteral("list.sha256"), Sha256Of("a") + "  a.txt\n");
    dialogs->fileAnswers.push_back(path);
    hashForm().VerifyMenuItem->trigger();
    EXPECT_EQ(HashColumn(THashListModel::ResultColumn), QStringList({"OK"}));
    EXPECT_EQ(HashColumn(THashListModel::MatchedColumn), QStringList({good}));
}

} // namespace

namespace {

struct TPeerListCase
{
    const char* name;
    QStringList tool; // makes the list in the tree
    const char* listName;
    QString checkedWith; // what the summary says the list was checked with; empty for nothing
};

class VerifyPeersListTest : public VerifyTest, public ::testing::WithParamInterface<TPeerListCase>
{
};

// A list of another algorithm of the width than the first is verified whatever its name: intact
// files are OK, the corrupted one 不一致, and the summary and the row's tooltip say which
// algorithm it was.
TEST_P(VerifyPeersListTest, IntactFilesAreOkWhicheverAlgorithmOfTheWidth)
{
    const TPeerListCase& c = GetParam();
    if (QStandardPaths::findExecutable(c.tool.first()).isEmpty())
        GTEST_SKIP() << c.tool.first().toStdString() << " is not installed";
    WriteFile(QStringLiteral("tree/a.txt"), "hello\n");
    WriteFile(QStringLiteral("tree/b c.txt"), "x");
    WriteFile(QStringLiteral("tree/bad.txt"), "whole");
    QProcess make;
    make.setWorkingDirectory(Path(QStringLiteral("tree")));
    make.start(c.tool.first(),
        c.tool.mid(1) << QStringLiteral("a.txt") << QStringLiteral("b c.txt")
                      << QStringLiteral("bad.txt"));
    ASSERT_TRUE(make.waitForFinished(30000));
    const QString list = WriteFile(
        QStringLiteral("tree/") + QString::fromLatin1(c.listName), make.readAllStandardOutput());
    WriteFile(QStringLiteral("tree/bad.txt"), "corrupted");
    form.VerifyWithListFile(list);
    QStringList results;
    for (qsizetype row = 0; row < hashList().RowCount(); ++row) {
        if (!hashList().CellText(row, THashListModel::FileNameColumn).trimmed().isEmpty())
            results << hashList().CellText(row, THashListModel::ResultColumn);
    }
    EXPECT_EQ(results, QStringList({"OK", "OK", "不一致"}));
    const QString summary = hashForm().SummaryText();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("問題あり"))) << summary.toStdString();
    const QString tip
        = hashList().index(0, THashListModel::BitsColumn).data(Qt::ToolTipRole).toString();
    if (c.checkedWith.isEmpty()) {
        EXPECT_FALSE(summary.contains(QStringLiteral(" で検証"))) << summary.toStdString();
    } else {
        EXPECT_TRUE(summary.contains(c.checkedWith + QStringLiteral(" で検証")))
            << summary.toStdString();
        EXPECT_EQ(tip, c.checkedWith + QStringLiteral(" の値"));
    }
    // The corrupted file keeps the value of the list's algorithm.
    const QByteArray bad = form.fileList->At(RowOf(QFile::encodeName(Path(QStringLiteral("tree/bad.txt"))))).value;
    EXPECT_EQ(bad.size(), hashList().At(0).Value().size());
}

INSTANTIATE_TEST_SUITE_P(Tools, VerifyPeersListTest,
    ::testing::Values(TPeerListCase {"B3sum", {"b3sum"}, "list.txt", QStringLiteral("BLAKE3")},
        TPeerListCase {"B2sum", {"b2sum"}, "sums", QStringLiteral("BLAKE2b")},
        TPeerListCase {"B2sumNamed", {"b2sum"}, "B2SUMS", QStringLiteral("BLAKE2b")},
        TPeerListCase {"Xxh128", {"xxhsum", "-H2"}, "list.txt", QStringLiteral("XXH128")},
        // The only algorithms of their widths: nothing to tell.
        TPeerListCase {"Xxh3", {"xxhsum", "-H3"}, "list.txt", QString()},
        TPeerListCase {"Sha3", {"rhash", "--sha3-256"}, "list.txt", QStringLiteral("SHA3-256")},
        TPeerListCase {"Sfv", {"rhash", "--sfv"}, "list.sfv", QString()},
        TPeerListCase {"Sha224", {"sha224sum"}, "list.txt", QString()}),
    NameCasesBy([](const TPeerListCase& c) { return std::string(c.name); }));

// A line of an algorithm the program does not compute is told of, not guessed at.
TEST_F(VerifyTest, TheSummaryCountsTheLinesOfAlgorithmsNotComputed)
{
    WriteFile(QStringLiteral("a.txt"), "a");
    const QString path = WriteFile(QStringLiteral("list.txt"),
        "SHA256 (a.txt) = " + Sha256Of("a") + "\nXXH64 (a.txt) = 0123456789abcdef\n"
            + "XXH64 (b.txt) = 0123456789abcdee\n");
    form.LoadDigestListIntoWindow(path);
    EXPECT_TRUE(hashForm().SummaryText().contains(QStringLiteral("未対応のアルゴリズム (XXH64) 2 行")))
        << hashForm().SummaryText().toStdString();
    form.VerifyWithListFile(path);
    EXPECT_EQ(HashColumn(THashListModel::ResultColumn), QStringList({"", "OK"}));
    EXPECT_TRUE(hashForm().SummaryText().contains(QStringLiteral("未対応のアルゴリズム (XXH64) 2 行")))
        << hashForm().SummaryText().toStdString();
}

} // namespace
