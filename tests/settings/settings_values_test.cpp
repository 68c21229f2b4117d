// Every key of the settings file with its section, default and order.
#include "platform/MemIniFile.h"
#include "platform/SjisCodec.h"
#include "settings/SettingsValues.h"

#include <gtest/gtest.h>

namespace {

// The file that the defaults make in an empty store: 31 keys in three sections.
QByteArray DefaultFile()
{
    return "[General]\r\noutputLowerCase=1\r\nautoSelectAtDnD=0\r\ndefaultDigestType=0\r\n\r\n"
           "[Form]\r\nrestoreForm=0\r\n"
           "mainFormWidth=800\r\nmainFormHeight=350\r\nmainFormTop=50\r\nmainFormLeft=150\r\n"
           "hashListFormWidth=600\r\nhashListFormHeight=400\r\nhashListFormTop=200\r\n"
           "hashListFormLeft=300\r\n"
           "addFormWidth=400\r\naddFormHeight=400\r\naddFormTop=300\r\naddFormLeft=300\r\n"
           "showEditBox=1\r\nshowGridLines=1\r\n"
           "mainFormC0=300\r\nmainFormC1=200\r\nmainFormC2=50\r\nmainFormC3=80\r\n"
           "mainFormC4=126\r\n"
           "hashFormC0=250\r\nhashFormC1=54\r\nhashFormC2=200\r\nhashFormC3=200\r\n\r\n"
           "[Font]\r\nFontName="
        + EncodeSjis(u"ＭＳ ゴシック")
        + "\r\nFontSize=9\r\nFontColor=-2147483640\r\nBGColor=-2147483643\r\n\r\n";
}

} // namespace

TEST(SettingsValues, AnEmptyStoreGivesTheDefaultsAndTheyWriteAllKeysInOrder)
{
    TMemIniFile store = TMemIniFile::FromBytes({});
    const TSettingsValues values = ReadSettingsValues(store);
    EXPECT_EQ(values, TSettingsValues {});
    WriteSettingsValues(store, values);
    EXPECT_EQ(store.ToBytes(), DefaultFile());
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
    changed.digestListWindow = {{1, 2, 3, 4}, {6, 7, 8, 9}};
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
