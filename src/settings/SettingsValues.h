#pragma once

#include "platform/base/DigestAlgorithms.h"
#include "platform/text/ColorValues.h"

#include <QRect>
#include <QString>
#include <vector>

class TMemIniFile;

// One list window's stored place: its outer geometry and its list's column widths.
struct TListWindowValues
{
    QRect geometry;
    std::vector<int> columnWidths;

    bool operator==(const TListWindowValues&) const = default;
};

// The font and colours of both lists; only name, size and colour of the font are stored.
struct TListLook
{
    QString fontName = QStringLiteral("ＭＳ ゴシック");
    int fontSize = 9; // points
    TColor fontColor = clWindowText;
    TColor backgroundColor = clWindow;

    bool operator==(const TListLook&) const = default;
};

// Every value of the settings file, with the defaults that stand for missing or malformed keys.
struct TSettingsValues
{
    // General
    bool outputLowerCase = true;
    bool autoSelectAtDnD = false;
    int defaultDigestType = 0;
    // Form
    bool restoreForm = false;
    bool showEditBox = true;
    bool showGridLines = true;
    TListWindowValues mainWindow {{150, 50, 800, 350}, {300, 200, 50, 80, 126}};
    TListWindowValues digestListWindow {{300, 200, 600, 400}, {250, 54, 200, 200, 90}};
    QRect pasteWindow {300, 300, 400, 400};
    // Font
    TListLook look;

    bool operator==(const TSettingsValues&) const = default;
};

// The highest digest type (the algorithm table's last row) and the largest font size, in points,
// that are read; others give the key's default.
constexpr int LastDigestType = int(DigestAlgorithmCount) - 1;
constexpr int LargestFontSize = 200;

// Reads every key; a missing or malformed value gives its default, and so do a defaultDigestType
// outside the algorithm table and a FontSize outside 1 to LargestFontSize.
TSettingsValues ReadSettingsValues(const TMemIniFile& store);
// Writes every key, section by section in the file's order: General, Form, Font.
void WriteSettingsValues(TMemIniFile& store, const TSettingsValues& values);
