// The lists the save dialog's md5sum types write, for each algorithm and for several at once, pass
// the peer's own checker in the list's folder and load back as the algorithm they were written
// with.
#include "CheckTree.h"
#include "check/ListAsWritten.h"
#include "digest/DigestComponentSet.h"
#include "lists/ListWriters.h"
#include "support/TestNames.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using A = TDigestAlgorithm;

// Rows as the main list holds them: path, value in upper case as a run gives it, type text.
class TRows : public TListTexts
{
public:
    struct TRow
    {
        QByteArray path;
        QString value;
        QString type;
    };
    std::vector<TRow> rows;

    // Five columns are announced, but cell() fills only 0 to 2 (path, value, type) and gives an
    // empty string for the others.
    int columnCount() const override { return 5; }
    QString caption(int) const override { return {}; }
    qsizetype rowCount() const override { return qsizetype(rows.size()); }
    QString cell(qsizetype row, int column) const override
    {
        const TRow& r = rows[std::size_t(row)];
        return column == 0 ? QString::fromUtf8(r.path)
            : column == 1  ? r.value
            : column == 2  ? r.type
                           : QString();
    }
    // The path as raw bytes, without the UTF-8 decoding that cell() applies to column 0.
    QByteArray pathBytes(qsizetype row) const override { return rows[std::size_t(row)].path; }
};

// Drops the messages of a digest run; the test notices a failed run by its empty value instead.
class TQuietReporter : public TFileDigestReporter
{
public:
    void ShowMessage(const std::string&) override { }
};

struct TSavedCase
{
    const char* name;
    // Must hold at least one entry, since the file's index is taken modulo its size.
    std::vector<A> algorithms; // one per file, in turn
    // The program comes first, then its options; the test appends the list's name as the last
    // argument.
    QStringList checker;
};

class SavedListPassesThePeer : public testing::TestWithParam<TSavedCase>
{
};

TEST_P(SavedListPassesThePeer, InBothMd5sumTypes)
{
    const TSavedCase& c = GetParam();
    if (QStandardPaths::findExecutable(c.checker.first()).isEmpty())
        GTEST_SKIP() << c.checker.first().toStdString() << " is not installed";
    // A new tree for each case, so no list or file of another case can be picked up by the
    // checker.
    TCheckTree tree;
    const QList<QByteArray> names {"a.txt", "b c.txt", "d", "e.bin"};
    const TDigestComponentSet components;
    TQuietReporter reporter;
    TRows rows;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The lengths differ from file to file: 8, 308, 608 and 908 bytes, so no two files share a
        // digest and a value paired with the wrong name would fail the check.
        tree.Write(names[i], "content " + QByteArray(int(i) * 300, 'x'));
        // With one algorithm every file gets it; with the four of "Several", a.txt gets MD5, "b
        // c.txt" SHA224, d BLAKE2b and e.bin SHA512.
        const A algorithm = c.algorithms[std::size_t(i) % c.algorithms.size()];
        const QByteArray path = tree.NativeFolder() + '/' + names[i];
        const std::string value = ComputeFileDigestText(
            components.All(), path.toStdString(), std::uint8_t(algorithm), reporter);
        ASSERT_FALSE(value.empty());
        const std::string_view type = DigestAlgorithmRow(algorithm).typeText;
        // The type text is a string_view, so its size is passed along rather than relying on a
        // terminating zero.
        rows.rows.push_back({path, QString::fromStdString(value),
            QString::fromLatin1(type.data(), qsizetype(type.size()))});
    }
    // Taken from the finished rows, so it has to come after the loop that fills them.
    const QByteArray extension = SavedListExtension(rows).toLatin1();
    const QList<QByteArray> lists {
        Md5sumListBytes(rows), Md5sumUtf8ListBytes(rows, tree.NativeFolder())};
    for (const QByteArray& bytes : lists) {
        // Both lists use the same name, so the second overwrites the first; each is checked and
        // read back before that happens.
        const QByteArray name = "saved" + extension;
        tree.Write(name, bytes);
        // For the Md5 case this runs md5sum with "-c" and the list's name.
        const TCheckReport report = tree.Run(c.checker.first(), [&] {
            QList<QByteArray> arguments;
            for (const QString& argument : c.checker.mid(1))
                arguments << argument.toUtf8();
            return arguments << name;
        }());
        EXPECT_EQ(report.status, 0)
            << bytes.toStdString() << report.out.toStdString() << report.err.toStdString();
        const TListAsWritten read = ParseListAsWritten(bytes, ListFactsOfPath(name));
        // Stops the test on a different count, because the loop below indexes the entries by row.
        ASSERT_EQ(read.entries.size(), rows.rows.size()) << bytes.toStdString();
        for (std::size_t i = 0; i < rows.rows.size(); ++i) {
            // The same modulo as when the rows were made, so the entries must come back in row
            // order.
            EXPECT_EQ(read.entries.Algorithm(i), c.algorithms[i % c.algorithms.size()])
                << bytes.toStdString();
            // Only the digits have to agree, not their case; compare() gives 0 for equal.
            EXPECT_EQ(
                read.entries.Value(i).compare(rows.rows[i].value.toLatin1(), Qt::CaseInsensitive),
                0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Peers, SavedListPassesThePeer,
    testing::Values(TSavedCase {"Md5", {A::MD5}, {"md5sum", "-c"}},
        TSavedCase {"Sha256", {A::SHA256}, {"sha256sum", "-c"}},
        TSavedCase {"Sha224", {A::SHA224}, {"sha224sum", "-c"}},
        TSavedCase {"Blake2b", {A::BLAKE2b}, {"b2sum", "-c"}},
        TSavedCase {"Blake3", {A::BLAKE3}, {"b3sum", "--check"}},
        TSavedCase {"Xxh3", {A::XXH3}, {"xxhsum", "-c"}},
        TSavedCase {"Xxh128", {A::XXH128}, {"xxhsum", "-c"}},
        TSavedCase {"Sha3_256", {A::SHA3_256}, {"rhash", "-c"}},
        TSavedCase {"Sha3_512", {A::SHA3_512}, {"rhash", "-c"}},
        TSavedCase {"Crc32", {A::CRC32}, {"rhash", "-c"}},
        // Several algorithms: tagged, as cksum -c reads them.
        TSavedCase {"Several", {A::MD5, A::SHA224, A::BLAKE2b, A::SHA512}, {"cksum", "-c"}}),
    NameCasesBy([](const TSavedCase& c) { return std::string(c.name); }));

} // namespace
