// A value copied from somewhere, read out of the clipboard's text, and two files compared byte for
// byte.
#include "CheckTree.h"
#include "check/ValueComparison.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Digests of the three bytes "abc" in lower-case hex: 64, 32 and 40 digits. The expected values
// below call toUpper() on them, so the tests also hold ClipboardValue to returning upper case.
const QByteArray Sha256OfAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const QByteArray Md5OfAbc = "900150983cd24fb0d6963f7d28e17f72";
const QByteArray Sha1OfAbc = "a9993e364706816aba3e25717850c26c9cd0d89d";

TEST(ClipboardValue, TheFirstValueOfAWidthWithItsNameAndAlgorithm)
{
    struct Case
    {
        const char* what;
        QString text;
        // Empty where the text must yield no value at all; a value with an empty name means a
        // digest was found without a file name.
        std::optional<TClipboardValue> expected;
    };
    // In the second case abc.iso follows the digest in brackets and is not taken as its name. The
    // run of 50 digits begins with 32 and 40 of them, yet gives nothing: a run is not cut down to
    // a width that fits. The longest hex run in the junk, deadbeef, has 8 digits.
    const Case cases[] = {
        {"a bare value", QString::fromLatin1(Sha256OfAbc),
            TClipboardValue {Sha256OfAbc.toUpper(), TDigestAlgorithm::SHA256, {}}},
        {"a value among words",
            QStringLiteral("MD5: ") + QString::fromLatin1(Md5OfAbc)
                + QStringLiteral(" (abc.iso, 3 bytes)\n"),
            TClipboardValue {Md5OfAbc.toUpper(), TDigestAlgorithm::MD5, {}}},
        {"a GNU line names its file",
            QString::fromLatin1(Sha256OfAbc) + QStringLiteral("  日本語.iso\n"),
            TClipboardValue {
                Sha256OfAbc.toUpper(), TDigestAlgorithm::SHA256, QStringLiteral("日本語.iso")}},
        {"a tagged line gives its algorithm and name",
            QStringLiteral("SHA1 (abc.iso) = ") + QString::fromLatin1(Sha1OfAbc),
            TClipboardValue {
                Sha1OfAbc.toUpper(), TDigestAlgorithm::SHA1, QStringLiteral("abc.iso")}},
        {"the first of several", QString::fromLatin1(Md5OfAbc + "\n" + Sha256OfAbc),
            TClipboardValue {Md5OfAbc.toUpper(), TDigestAlgorithm::MD5, {}}},
        {"junk", QStringLiteral("hello, 1234 cafe babe deadbeef"), std::nullopt},
        {"a run of no algorithm's width", QString(50, QLatin1Char('a')), std::nullopt},
        {"nothing", QString(), std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::optional<TClipboardValue> found = ClipboardValue(test.text);
        ASSERT_EQ(found.has_value(), test.expected.has_value());
        // The assertion above made both sides agree, so past this line both optionals hold a value
        // and can be dereferenced.
        if (!found)
            continue;
        EXPECT_EQ(found->value, test.expected->value);
        EXPECT_EQ(found->algorithm, test.expected->algorithm);
        EXPECT_EQ(found->name, test.expected->name);
    }
}

TEST(ClipboardValue, AFilesValueIsComparedWithoutCase)
{
    const TClipboardValue value {Md5OfAbc.toUpper(), TDigestAlgorithm::MD5, {}};
    EXPECT_TRUE(SameValue(Md5OfAbc, value));
    EXPECT_TRUE(SameValue(Md5OfAbc.toUpper(), value));
    // The last digit, 2, becomes 0: the same length, one digit off.
    EXPECT_FALSE(SameValue(Md5OfAbc.chopped(1) + "0", value));
    EXPECT_FALSE(SameValue("", value));
    EXPECT_EQ(ValueComparisonText(true, TDigestAlgorithm::SHA256), QStringLiteral("OK (SHA256)"));
    EXPECT_EQ(ValueComparisonText(false, TDigestAlgorithm::MD5), QStringLiteral("不一致 (MD5)"));
}

TEST(TwoFiles, SameOrWhereTheyDiffer)
{
    TCheckTree tree;
    const QByteArray big(200000, 'x');
    QByteArray bigChanged = big;
    // The two arrays share their bytes until this write, which detaches the copy and leaves big
    // unchanged. Offset 70001 lies beyond the first 65536 bytes, so a comparison in 64 KiB blocks
    // has to add the earlier block to its offset.
    bigChanged[70001] = 'y';
    tree.Write("a", "same bytes");
    tree.Write("b", "same bytes");
    tree.Write("c", "same bytez");
    tree.Write("prefix", "same");
    tree.Write("empty1", "");
    tree.Write("empty2", "");
    tree.Write("big", big);
    tree.Write("bigChanged", bigChanged);
    // Makes folder exist as a directory, for the unreadable cases at the end.
    tree.Write("folder/x", "");
    struct Case
    {
        QByteArray a, b;
        bool same;
        // Counted from 0, and empty for equal files. Where one file is the beginning of the other,
        // it is the shorter length: "same" against "same bytes" gives 4.
        std::optional<qint64> firstDifference;
        QString text;
    };
    const Case cases[] = {
        {"a", "b", true, std::nullopt, QStringLiteral("同じ内容です")},
        {"empty1", "empty2", true, std::nullopt, QStringLiteral("同じ内容です")},
        {"a", "c", false, 9,
            QStringLiteral(
                "異なります (サイズは同じ 10 バイト、最初の違いは 9 バイト目 (0 から数えて))")},
        {"prefix", "a", false, 4,
            QStringLiteral("異なります (サイズ 4 バイトと 10 バイト、最初の違いは 4 バイト目 (0 "
                           "から数えて))")},
        {"big", "bigChanged", false, 70001, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.a.toStdString() + " " + test.b.toStdString());
        const TTwoFilesComparison compared = CompareTwoFiles(
            QFile::encodeName(tree.Path(test.a)), QFile::encodeName(tree.Path(test.b)));
        EXPECT_TRUE(compared.problem.isEmpty()) << compared.problem.toStdString();
        EXPECT_EQ(compared.same, test.same);
        EXPECT_EQ(compared.firstDifference, test.firstDifference);
        if (!test.text.isEmpty()) {
            EXPECT_EQ(TwoFilesComparisonText(compared), test.text);
        }
    }
    // A failed comparison also leaves same false, so a caller must look at problem to tell it from
    // a real difference.
    for (const QByteArray& unreadable : {QByteArray("missing"), QByteArray("folder")}) {
        const TTwoFilesComparison compared = CompareTwoFiles(
            QFile::encodeName(tree.Path("a")), QFile::encodeName(tree.Path(unreadable)));
        EXPECT_FALSE(compared.same);
        EXPECT_TRUE(compared.problem.contains(QString::fromLatin1(unreadable)))
            << compared.problem.toStdString();
        EXPECT_TRUE(TwoFilesComparisonText(compared).startsWith(QStringLiteral("比較できません")));
    }
}

} // namespace
