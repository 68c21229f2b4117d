// The desktop's checksum-list type names exactly the list files the algorithm table names, and
// the help text names every algorithm.
#include "platform/base/DigestAlgorithms.h"
#include "platform/text/CommandLine.h"

#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

namespace {

using TGlobs = std::set<std::pair<std::string, bool>>; // pattern, case-sensitive

// A string_view need not end in a zero byte, so the length is passed along.
QString TextOf(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Collects the pattern and case rule of each glob element, wherever it stands in the XML file.
TGlobs GlobsOfChecksumListType()
{
    QFile file(QStringLiteral(ORVEX_TEST_DATA_DIR "/../../data/org.example.orvex.xml"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QXmlStreamReader xml(&file);
    TGlobs globs;
    while (!xml.atEnd()) {
        // readNext() comes first in the condition because it moves the reader on in every round;
        // the name is looked at only for a start element.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"glob")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // A missing case-sensitive attribute reads as empty text and so counts as false.
        globs.insert({attributes.value(QLatin1StringView("pattern")).toString().toStdString(),
            attributes.value(QLatin1StringView("case-sensitive")) == u"true"});
    }
    // atEnd() is also true after a parse error, so without this check a broken file would pass for
    // a short list.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return globs;
}

TEST(ListFileTypes, TheChecksumListTypeNamesTheTablesListFiles)
{
    // Full names and name patterns must be case-sensitive, while extensions become "*." patterns
    // that are not.
    TGlobs expected;
    for (const TWordList& names :
        {AnyAlgorithmListFileNames, AnyAlgorithmListNamePatterns, ForeignListFileNames})
        for (const std::string_view name : names)
            expected.insert({std::string(name), true});
    for (const std::string_view extension : ForeignListExtensions)
        expected.insert({"*." + std::string(extension), false});
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable) {
        for (const std::string_view name : row.listFileNames)
            expected.insert({std::string(name), true});
        for (const std::string_view extension : row.listExtensions)
            expected.insert({"*." + std::string(extension), false});
    }
    // Comparing sets fails on a missing glob as well as on an extra one. Order does not matter,
    // and an extension shared by several rows is expected once.
    EXPECT_EQ(GlobsOfChecksumListType(), expected);
}

TEST(ListFileTypes, TheHelpNamesEveryAlgorithm)
{
    const TCommandLine parsed = ParseCommandLine({"orvex", "--help"}, "/");
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable) {
        EXPECT_TRUE(parsed.message.contains(TextOf(row.prose))) << row.prose;
        // The space in front keeps the tail of a longer word from counting as the name.
        EXPECT_TRUE(parsed.message.contains(u' ' + TextOf(row.commandLineName)))
            << row.commandLineName;
    }
}

} // namespace
