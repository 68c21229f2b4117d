// Every key of the settings file with its section, default and order.
#include "platform/text/MemIniFile.h"
#include "platform/text/SjisCodec.h"
#include "settings/SettingsValues.h"
#include "support/SettingsFileText.h"

#include <gtest/gtest.h>
#include <limits>

TEST(SettingsValues, AnEmptyStoreGivesTheDefaultsAndTheyWriteAllKeysInOrder)
{
    // The same store is read and then written, so the byte comparison also shows that the settings
    // read from an empty store are enough to produce the complete file.
    TMemIniFile store = TMemIniFile::FromBytes({});
    const TSettingsValues values = ReadSettingsValues(store);
    EXPECT_EQ(values, TSettingsValues {});
    WriteSettingsValues(store, values);
    EXPECT_EQ(store.ToBytes(), DefaultSettingsFile({150, 50, 800, 350}));
}

TEST(SettingsValues, EveryKeyReadsBackWhatWasWritten)
{
    TSettingsValues changed;
    changed.outputLowerCase = false;
    changed.autoSelectAtDnD = true;
    changed.defaultDigestType = 4;
    changed.restoreForm = true;
    changed.showEditBox = false;
    changed.showGridLines = false;
    // The negative left edge and the negative column widths must come back unchanged, neither
    // clamped nor replaced by defaults.
    changed.mainWindow = {{-10, 20, 900, 500}, {1, -1, -2, 4, 5}};
    changed.digestListWindow = {{1, 2, 3, 4}, {6, 7, 8, 9, 10}};
    changed.pasteWindow = {5, 6, 7, 8};
    changed.look = {"IPAGothic", 14, 0x00112233, clHighlight};
    TMemIniFile store = TMemIniFile::FromBytes({});
    WriteSettingsValues(store, changed);
    // Reading from the serialised bytes, not from the store itself, takes the values through the
    // file format as well.
    EXPECT_EQ(ReadSettingsValues(TMemIniFile::FromBytes(store.ToBytes())), changed);
}

TEST(SettingsValues, TheDigestListKeysAreReadWithACapitalInitialToo)
{
    const TMemIniFile store = TMemIniFile::FromBytes("[Form]\nHashListFormWidth=610\n"
                                                     "HashListFormHeight=410\nHashListFormTop=210\n"
                                                     "HashListFormLeft=310\n");
    // QRect takes left, top, width, height, while the keys come as width, height, top, left. Four
    // different numbers make a swapped pair show up.
    EXPECT_EQ(ReadSettingsValues(store).digestListWindow.geometry, QRect(310, 210, 610, 410));
}

TEST(SettingsValues, ADigestTypeOrFontSizeOutsideItsRangeGivesTheDefault)
{
    struct Case
    {
        const char* stored;
        int digestType;
        int fontSize;
    };
    // The rows sit on both sides of each limit: digest type 14 is kept and 15 gives 0; font sizes
    // 1 and 200 are kept, while 0 and 201 give 9.
    const Case cases[] = {
        {"defaultDigestType=4\nFontSize=1", 4, 1},
        {"defaultDigestType=14\nFontSize=1", 14, 1},
        {"defaultDigestType=15\nFontSize=0", 0, 9},
        {"defaultDigestType=-1\nFontSize=200", 0, 200},
        {"defaultDigestType=255\nFontSize=201", 0, 9},
        {"defaultDigestType=0x7FFFFFFF\nFontSize=-9", 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        QByteArray text(c.stored);
        // The two keys live in different sections, so a header is put between them:
        // "defaultDigestType=4\nFontSize=1" becomes "defaultDigestType=4\n[Font]\nFontSize=1".
        text.replace("\nFontSize", "\n[Font]\nFontSize");
        const TSettingsValues values
            = ReadSettingsValues(TMemIniFile::FromBytes("[General]\n" + text + "\n"));
        EXPECT_EQ(values.defaultDigestType, c.digestType);
        EXPECT_EQ(values.look.fontSize, c.fontSize);
    }
}

// Sizes far beyond any screen are read without overflowing the rectangle's edges.
TEST(SettingsValues, HugeGeometryKeepsItsPositionAndAPositiveOrNegativeSize)
{
    const TSettingsValues values = ReadSettingsValues(
        TMemIniFile::FromBytes("[Form]\nmainFormWidth=2147483647\nmainFormHeight=-2147483648\n"
                               "mainFormTop=-50000\nmainFormLeft=150\n"));
    // QRect stores edges, with right = left + width - 1. Here 150 + 2147483647 - 1 doesn't fit an
    // int, so the right edge must stop at the maximum, which leaves a width of 2147483498. The
    // bottom edge has the same problem downwards, from -50000 with the smallest int as height.
    const QRect geometry = values.mainWindow.geometry;
    EXPECT_EQ(geometry.topLeft(), QPoint(150, -50000));
    EXPECT_EQ(geometry.right(), std::numeric_limits<int>::max());
    EXPECT_GT(geometry.width(), 2000000000);
    EXPECT_LT(geometry.height(), -2000000000);
}
