#pragma once

#include "platform/text/SjisCodec.h"

#include <QByteArray>
#include <QRect>
#include <QString>

// The whole settings file that the default values write into an empty store, the windows' outer
// geometries given: 31 keys in three sections, Shift-JIS, CR LF. The digest list and paste
// windows' defaults are the store's own, written where those windows are not there.
inline QByteArray DefaultSettingsFile(const QRect& main,
    const QRect& hashList = {300, 200, 600, 400}, const QRect& paste = {300, 300, 400, 400})
{
    const auto geometry = [](const char* prefix, const QRect& outer) {
        return QStringLiteral("%1Width=%2\r\n%1Height=%3\r\n%1Top=%4\r\n%1Left=%5\r\n")
            .arg(QLatin1String(prefix))
            .arg(outer.width())
            .arg(outer.height())
            .arg(outer.top())
            .arg(outer.left())
            .toLatin1();
    };
    return "[General]\r\noutputLowerCase=1\r\nautoSelectAtDnD=0\r\ndefaultDigestType=0\r\n\r\n"
           "[Form]\r\nrestoreForm=0\r\n"
        + geometry("mainForm", main) + geometry("hashListForm", hashList)
        + geometry("addForm", paste)
        + "showEditBox=1\r\nshowGridLines=1\r\n"
          "mainFormC0=300\r\nmainFormC1=200\r\nmainFormC2=50\r\nmainFormC3=80\r\n"
          "mainFormC4=126\r\n"
          "hashFormC0=250\r\nhashFormC1=54\r\nhashFormC2=200\r\nhashFormC3=200\r\n"
          "hashFormC4=90\r\n\r\n"
          "[Font]\r\nFontName="
        + EncodeSjis(u"ＭＳ ゴシック")
        + "\r\nFontSize=9\r\nFontColor=-2147483640\r\nBGColor=-2147483643\r\n\r\n";
}
