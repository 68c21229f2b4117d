// The close's write when another program may have written the settings file since start-up.
#include "platform/text/MemIniFile.h"
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

namespace {

TSettingsValues writtenBy(TMemIniFile& store)
{
    return ReadSettingsValues(TMemIniFile::FromBytes(store.ToBytes()));
}

} // namespace

// Each key decides alone: another program's change stands unless this program changed the key
// too, in which case the program closed last wins, as it would alone.
TEST(WriteSettingsAtClose, KeepsWhatAnotherProgramChangedAndThisOneDidNot)
{
    TSettingsAtStart atStart;
    atStart.read.look.fontSize = 12; // as read; the windows showed 12 too
    atStart.shown = atStart.read;
    atStart.shown.mainWindow.geometry = {130, 65, 781, 361}; // the designed place was shown

    TSettingsValues other = atStart.read; // what the other program wrote in the meantime
    other.autoSelectAtDnD = true;
    other.defaultDigestType = 2;
    other.mainWindow.geometry = {1, 2, 600, 300};
    other.look.fontSize = 20;
    TMemIniFile store = TMemIniFile::FromBytes("[Mine]\nkept=1\n");
    WriteSettingsValues(store, other);

    TSettingsValues current = atStart.shown; // this program: one change of its own
    current.defaultDigestType = 3;
    WriteSettingsAtClose(store, current, atStart);

    TSettingsValues expected = current;
    expected.autoSelectAtDnD = true;
    expected.mainWindow.geometry = {1, 2, 600, 300};
    expected.look.fontSize = 20;
    EXPECT_EQ(writtenBy(store), expected);
    EXPECT_EQ(store.ReadString("Mine", "kept", ""), "1");
}

TEST(WriteSettingsAtClose, WithoutAStartUpRecordWritesEveryKey)
{
    TSettingsValues other;
    other.autoSelectAtDnD = true;
    TMemIniFile store = TMemIniFile::FromBytes({});
    WriteSettingsValues(store, other);
    const TSettingsValues current;
    WriteSettingsAtClose(store, current, std::nullopt);
    EXPECT_EQ(writtenBy(store), current);
}
