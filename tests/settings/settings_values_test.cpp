// Every key of the settings file with its section, default and order.
#include "platform/text/MemIniFile.h"
#include "platform/text/SjisCodec.h"
#include "settings/SettingsValues.h"
#include "support/SettingsFileText.h"

#include <gtest/gtest.h>

TEST(SettingsValues, AnEmptyStoreGivesTheDefaultsAndTheyWriteAllKeysInOrder)
{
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
    changed.mainWindow = {{-10, 20, 900, 500}, {1, -1, -2, 4, 5}};
    changed.digestListWindow = {{1, 2, 3, 4}, {6, 7, 8, 9, 10}};
    changed.pasteWindow = {5, 6, 7, 8};
    changed.look = {"IPAGothic", 14, 0x00112233, clHighlight};
    TMemIniFile store = TMemIniFile::FromBytes({});
    WriteSettingsValues(store, changed);
    EXPECT_EQ(ReadSettingsValues(TMemIniFile::FromBytes(store.ToBytes())), changed);
}

TEST(SettingsValues, TheDigestListKeysAreReadWithACapitalInitialToo)
{
    const TMemIniFile store = TMemIniFile::FromBytes("[Form]\nHashListFormWidth=610\n"
                                                     "HashListFormHeight=410\nHashListFormTop=210\n"
                                                     "HashListFormLeft=310\n");
    EXPECT_EQ(ReadSettingsValues(store).digestListWindow.geometry, QRect(310, 210, 610, 410));
}
