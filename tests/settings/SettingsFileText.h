/*
 * Builds the bytes of a complete settings file as an expected value for comparison. Only the main
 * window's place comes from the argument; the rest is fixed text, so a changed default, key name
 * or key order shows as a difference.
 */
#pragma once

#include "platform/SjisCodec.h"

#include <QByteArray>
#include <QRect>
#include <QString>

// The whole settings file that the default values write into an empty store, the main window's
// geometry given: 31 keys in three sections, Shift-JIS, CR LF.
inline QByteArray DefaultSettingsFile(const QRect& main)
{
    // The file's order is width, height, top, left, unlike QRect's constructor: {150, 50, 800,
    // 350} gives 800, 350, 50, 150.
    const QByteArray mainGeometry = QStringLiteral("mainFormWidth=%1\r\nmainFormHeight=%2\r\n"
                                                   "mainFormTop=%3\r\nmainFormLeft=%4\r\n")
                                        .arg(main.width())
                                        .arg(main.height())
                                        .arg(main.top())
                                        .arg(main.left())
                                        .toLatin1();
    // The parts are joined as bytes, because the font name is encoded as Shift-JIS on its own
    // while the rest is plain ASCII.
    return "[General]\r\noutputLowerCase=1\r\nautoSelectAtDnD=0\r\ndefaultDigestType=0\r\n\r\n"
           "[Form]\r\nrestoreForm=0\r\n"
        + mainGeometry
        + "hashListFormWidth=600\r\nhashListFormHeight=400\r\nhashListFormTop=200\r\n"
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
