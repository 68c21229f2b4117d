// Colour values: system colours by palette role, RGB values in 0x00BBGGRR.
#include "platform/widgets/Colors.h"
#include "platform/widgets/ListView.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(Colors, SystemColoursAreThePaletteRolesAndOthersAreBlueGreenRed)
{
    // Each role gets a different colour, so a mix-up of roles would show.
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Text, QColor(4, 5, 6));
    palette.setColor(QPalette::Highlight, QColor(7, 8, 9));
    // As 32 bits these are 0x80000005 and 0x80000008; the set top bit makes them negative.
    EXPECT_EQ(clWindow, -2147483643);
    EXPECT_EQ(clWindowText, -2147483640);
    EXPECT_EQ(ColorToQColor(clWindow, palette), QColor(1, 2, 3));
    EXPECT_EQ(ColorToQColor(clWindowText, palette), QColor(4, 5, 6));
    EXPECT_EQ(ColorToQColor(clHighlight, palette), QColor(7, 8, 9));
    // The lowest byte is red: 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
    EXPECT_EQ(ColorToQColor(0x00332211, palette), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(ColorFromQColor(QColor(0x11, 0x22, 0x33)), 0x00332211);
}

TEST(Colors, AListShowsItsColourValuesAndKeepsThem)
{
    TListView list;
    EXPECT_EQ(list.FontColor(), clWindowText);
    EXPECT_EQ(list.BackgroundColor(), clWindow);
    list.SetFontColor(0x000000FF);
    list.SetBackgroundColor(clHighlight);
    EXPECT_EQ(list.FontColor(), 0x000000FF);
    EXPECT_EQ(list.palette().color(QPalette::Text), QColor(255, 0, 0));
    // Compared with the application's palette for this list, since the list's own palette has been
    // changed.
    EXPECT_EQ(list.palette().color(QPalette::Base),
        QApplication::palette(&list).color(QPalette::Highlight));
}
