// The paste window's text as the parser reads it.
#include "lists/PastedText.h"

#include <QByteArrayList>
#include <gtest/gtest.h>

namespace {

QByteArrayList LinesOf(const QString& text)
{
    const TextLines lines = PastedTextLines(text);
    QByteArrayList result;
    for (qsizetype i = 0; i < lines.size(); ++i)
        result << lines[i].toByteArray();
    return result;
}

} // namespace

// A line break ends a line and does not begin another: "\n" is one empty line, "abc\n\n" is "abc"
// and one empty line, and empty text has none. "\r\n" counts as one break.
TEST(PastedTextTest, SplitsAtLineBreaksWithoutALastEmptyLine)
{
    struct Case
    {
        QString text;
        QByteArrayList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"abc", {"abc"}},
        {"abc\n", {"abc"}},
        {"abc\n\n", {"abc", ""}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(LinesOf(c.text), c.lines);
    }
}

TEST(PastedTextTest, LinesAreShiftJisCutAt4096BytesOnACharacterBoundary)
{
    EXPECT_EQ(LinesOf(QStringLiteral("ア値")), QByteArrayList({"\x83\x41\x92\x6c"}));
    // This character takes two UTF-16 units but gives one "?", not two.
    EXPECT_EQ(LinesOf(QStringLiteral("\U0001F600")), QByteArrayList({"?"}));

    // 4095 bytes plus a two-byte character make 4097, so the character is dropped whole; after
    // 4094 bytes it just fits. Either way the rest of the line is lost and does not move into the
    // next line.
    const QString longLine = QString(4095, QLatin1Char('a')) + QStringLiteral("アbc");
    const QByteArrayList lines = LinesOf(longLine + QStringLiteral("\nnext"));
    ASSERT_EQ(lines.size(), 2);
    // The cut never leaves half a double-byte character.
    EXPECT_EQ(lines[0], QByteArray(4095, 'a'));
    EXPECT_EQ(LinesOf(QString(4094, QLatin1Char('a')) + QStringLiteral("アbc")),
        QByteArrayList({QByteArray(4094, 'a') + "\x83\x41"}));
    EXPECT_EQ(lines[1], "next");
}
