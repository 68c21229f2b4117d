// Lists written by GNU coreutils and OpenSSL (the files under data/lists, made from a.txt holding
// "abc" and an empty "b c.txt"; see the README there) read back as the layouts say, and the lists
// the program writes are checked by md5sum.
#include "DigestListPrinters.h"
#include "FakeList.h"
#include "KnownDigests.h"
#include "lists/ListFile.h"
#include "lists/ParseDigestLines.h"
#include "platform/text/SjisCodec.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

struct InteropCase
{
    const char* file;
    digestListArray expected;
};

class ListFileInteropTest : public testing::TestWithParam<InteropCase>
{
};

TEST_P(ListFileInteropTest, ParsesTheToolsOutput)
{
    const QString path = QStringLiteral(ORVEX_TEST_DATA_DIR "/lists/") + GetParam().file;
    EXPECT_EQ(ParseDigestLines(ReadListFile(path), TAWKStr()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Tools, ListFileInteropTest,
    testing::Values(
        InteropCase {"md5sum_binary.txt", {{md5Abc, "128", "a.txt"}, {md5Empty, "128", "b c.txt"}}},
        // Text mode puts two blanks before the name; the second stays in the name.
        InteropCase {"md5sum_text.txt", {{md5Abc, "128", " a.txt"}, {md5Empty, "128", " b c.txt"}}},
        InteropCase {"md5sum_tag.txt", {{md5Abc, "128", "a.txt"}, {md5Empty, "128", "b c.txt"}}},
        InteropCase {
            "sha1sum_binary.txt", {{sha1Abc, "160", "a.txt"}, {sha1Empty, "160", "b c.txt"}}},
        InteropCase {
            "sha1sum_text.txt", {{sha1Abc, "160", " a.txt"}, {sha1Empty, "160", " b c.txt"}}},
        // Tagged lines of the SHA digests are free text, whose tagged lines name their values.
        InteropCase {"sha1sum_tag.txt", {{sha1Abc, "160", "a.txt"}, {sha1Empty, "160", "b c.txt"}}},
        InteropCase {
            "sha256sum_binary.txt", {{sha256Abc, "256", "a.txt"}, {sha256Empty, "256", "b c.txt"}}},
        InteropCase {
            "sha256sum_text.txt", {{sha256Abc, "256", " a.txt"}, {sha256Empty, "256", " b c.txt"}}},
        InteropCase {
            "sha256sum_tag.txt", {{sha256Abc, "256", "a.txt"}, {sha256Empty, "256", "b c.txt"}}},
        InteropCase {
            "sha512sum_binary.txt", {{sha512Abc, "512", "a.txt"}, {sha512Empty, "512", "b c.txt"}}},
        InteropCase {
            "sha512sum_text.txt", {{sha512Abc, "512", " a.txt"}, {sha512Empty, "512", " b c.txt"}}},
        InteropCase {
            "sha512sum_tag.txt", {{sha512Abc, "512", "a.txt"}, {sha512Empty, "512", "b c.txt"}}},
        InteropCase {
            "openssl_sha1_r.txt", {{sha1Abc, "160", "a.txt"}, {sha1Empty, "160", "b c.txt"}}},
        // "MD5(a.txt)= ..." selects the BSD layout, which reads openssl's name whole.
        InteropCase {"openssl_md5.txt", {{md5Abc, "128", "a.txt"}, {md5Empty, "128", "b c.txt"}}},
        InteropCase {
            "openssl_sha256.txt", {{sha256Abc, "256", "a.txt"}, {sha256Empty, "256", "b c.txt"}}}),
    [](const testing::TestParamInfo<InteropCase>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

// Names a Linux folder can hold that a list must still name exactly. Each is also the content of
// its file, so a line that names another file fails.
const QByteArray utf8Japanese = "\xE6\x97\xA5\xE6\x9C\xAC.txt"; // 日本.txt
const QByteArray awkwardNames[]
    = {"plain.txt", "a b.txt", "\x83\x41.txt", "bad\xFF\xFE", "bad\xEF\xBF\xBD\xEF\xBF\xBD",
        "new\nline", "cr\rname", "back\\slash", "\x83\x5C\n", utf8Japanese};

// A folder holding a file of each name, each with content of its own; listed with its MD5.
// QTemporaryDir cannot remove names that are not UTF-8, so the files are unlinked by their bytes.
class AwkwardFolder
{
public:
    QTemporaryDir dir;
    FakeList list;

    AwkwardFolder()
    {
        for (const QByteArray& name : awkwardNames) {
            const QByteArray path = pathOf(name);
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            EXPECT_GE(fd, 0) << name.toStdString();
            EXPECT_EQ(::write(fd, name.constData(), name.size()), name.size());
            ::close(fd);
            const QByteArray md5 = QCryptographicHash::hash(name, QCryptographicHash::Md5);
            list.addBytes(path, QString::fromLatin1(md5.toHex().toUpper()));
        }
    }
    ~AwkwardFolder()
    {
        for (const QByteArray& name : awkwardNames)
            ::unlink(pathOf(name).constData());
    }

private:
    QByteArray pathOf(const QByteArray& name) const
    {
        return QFile::encodeName(dir.path()) + '/' + name;
    }
};

struct CheckResult
{
    int exitCode;
    QByteArray failures; // md5sum --quiet prints only the lines that fail
};

CheckResult md5sumCheck(const QString& tool, const QTemporaryDir& dir, const QByteArray& list)
{
    QFile file(dir.filePath(u"list.md5"_qs));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(list);
    file.close();
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(tool, {u"-c"_qs, u"--strict"_qs, u"--quiet"_qs, u"list.md5"_qs});
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), process.readAllStandardOutput()};
}

TEST(SavedListInterop, Md5sumAcceptsEveryLineOfTheUtf8ListAndAllButUtf8NamesOfTheShiftJisList)
{
    const QString tool = QStandardPaths::findExecutable(u"md5sum"_qs);
    if (tool.isEmpty())
        GTEST_SKIP() << "md5sum is not installed";
    const AwkwardFolder folder;

    const CheckResult utf8 = md5sumCheck(
        tool, folder.dir, Md5sumUtf8ListBytes(folder.list, QFile::encodeName(folder.dir.path())));
    EXPECT_EQ(utf8.exitCode, 0) << utf8.failures.toStdString();
    EXPECT_EQ(utf8.failures, QByteArray());

    // UTF-8 names become Shift-JIS, which names no file here; the valid UTF-8 name
    // "bad\xEF\xBF\xBD\xEF\xBF\xBD" holds two U+FFFD, which code page 932 lacks, and keeps
    // its bytes.
    const CheckResult sjis = md5sumCheck(tool, folder.dir, Md5sumListBytes(folder.list));
    EXPECT_EQ(sjis.exitCode, 1);
    EXPECT_EQ(
        sjis.failures, EncodeSjis(QString::fromUtf8(utf8Japanese)) + ": FAILED open or read\n");
}

} // namespace
