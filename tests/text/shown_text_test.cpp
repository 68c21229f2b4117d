// The text a cell, a tooltip or a message box shows: bounded, cut between characters.
#include "platform/text/ShownText.h"

#include <gtest/gtest.h>

TEST(ShownText, ATextBeyondTheLimitIsCutWithAnEllipsisWithinIt)
{
    const QString atLimit(ShownTextLimit, QChar('x'));
    EXPECT_EQ(ShownText(atLimit), atLimit);
    EXPECT_EQ(ShownText(QStringLiteral("short")), "short");
    const QString shown = ShownText(QString(ShownTextLimit + 1, QChar('x')));
    EXPECT_EQ(shown.size(), ShownTextLimit);
    EXPECT_EQ(shown.back(), QChar(0x2026));
    EXPECT_EQ(shown.chopped(1), QString(ShownTextLimit - 1, QChar('x')));
}

TEST(ShownText, NeverCutsBetweenTheHalvesOfASurrogatePair)
{
    // "𝄞" (U+1D11E) is two units; one pair straddles the cut, then more follow.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    const QString text = QString(ShownTextLimit - 2, QChar('x')) + clef + clef;
    const QString shown = ShownText(text);
    EXPECT_EQ(shown, QString(ShownTextLimit - 2, QChar('x')) + QChar(0x2026));
}

TEST(ShownSjisPart, HoldsMoreCharactersThanTheLimitAndEndsBetweenTwo)
{
    const QByteArray single(3 * ShownTextLimit, 'a');
    EXPECT_EQ(ShownSjisPart(single).size(), 2 * (ShownTextLimit + 1));
    // One single byte first, so that two-byte characters straddle the plain cut.
    const QByteArray mixed = "a" + QByteArray("\x83\x41").repeated(2 * ShownTextLimit);
    const QByteArrayView part = ShownSjisPart(mixed);
    EXPECT_EQ(part.size() % 2, 1);
    EXPECT_GT(part.size(), 2 * ShownTextLimit);
    const QByteArray few = "\x83\x41\x83";
    EXPECT_EQ(ShownSjisPart(few), few);
}
