/*
 * Turns the settings store into a TSettingsValues and back. Reading starts from a
 * default-constructed value and passes its members as fallbacks, so the defaults stand in one
 * place, the struct. Both directions share the section names, the geometry key tables and the
 * column key builder, which keeps a written key findable at the next read. Ranges are checked on
 * reading; writing stores the values as they are.
 */
#include "SettingsValues.h"

#include "platform/text/MemIniFile.h"

#include <algorithm>
#include <limits>

namespace {

const QString General = QStringLiteral("General");
const QString Form = QStringLiteral("Form");
const QString Font = QStringLiteral("Font");

// The four geometry keys of a window, in the file's order: width, height, top, left.
struct TGeometryKeys
{
    const char* width;
    const char* height;
    const char* top;
    const char* left;
};

constexpr TGeometryKeys MainWindowKeys {
    "mainFormWidth", "mainFormHeight", "mainFormTop", "mainFormLeft"};
constexpr TGeometryKeys DigestListKeys {
    "hashListFormWidth", "hashListFormHeight", "hashListFormTop", "hashListFormLeft"};
constexpr TGeometryKeys PasteWindowKeys {
    "addFormWidth", "addFormHeight", "addFormTop", "addFormLeft"};

// A rectangle keeps its right and bottom edges: a length that would put them beyond the range of
// int is cut to the longest that does not. A window that large is fitted to the screen anyway.
int EdgeSafeLength(int start, int length)
{
    // The sum is made in 64 bits because start + length may not fit an int. Start 2147483600 with
    // length 100 would end at 2147483699; the end is cut to 2147483647 and the length becomes 48.
    const qint64 last = std::clamp<qint64>(qint64(start) + length - 1,
        std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return int(last - start + 1);
}

// The four keys fall back one by one: a file with just a width keeps that width and takes height,
// top and left from `fallback`.
QRect ReadGeometry(const TMemIniFile& store, const TGeometryKeys& keys, const QRect& fallback)
{
    auto read = [&store](const char* key, int value) {
        return store.ReadInteger(Form, QLatin1String(key), value);
    };
    const int width = read(keys.width, fallback.width());
    const int height = read(keys.height, fallback.height());
    const int top = read(keys.top, fallback.top());
    const int left = read(keys.left, fallback.left());
    // QRect takes left before top, unlike the file's order, and each length is cut against the
    // start on its own axis.
    return QRect(left, top, EdgeSafeLength(left, width), EdgeSafeLength(top, height));
}

// A value outside [lowest, highest] gives the fallback.
int InRangeOr(int value, int lowest, int highest, int fallback)
{
    // Not a clamp to the nearest bound: a font size of 250 with the range 1 to 200 and the
    // fallback 9 gives 9, not 200.
    return value >= lowest && value <= highest ? value : fallback;
}

void WriteGeometry(TMemIniFile& store, const TGeometryKeys& keys, const QRect& geometry)
{
    store.WriteInteger(Form, QLatin1String(keys.width), geometry.width());
    store.WriteInteger(Form, QLatin1String(keys.height), geometry.height());
    store.WriteInteger(Form, QLatin1String(keys.top), geometry.top());
    store.WriteInteger(Form, QLatin1String(keys.left), geometry.left());
}

QString ColumnKey(const char* prefix, size_t column)
{
    // Columns count from 0, so "mainFormC" and column 2 give "mainFormC2".
    return QLatin1String(prefix) + QString::number(column);
}

void ReadColumns(const TMemIniFile& store, const char* prefix, std::vector<int>& widths)
{
    // The vector's length on entry decides how many keys are read, and its widths are the
    // fallbacks. It must therefore arrive filled with the defaults; an empty one would read
    // nothing.
    for (size_t column = 0; column < widths.size(); ++column)
        widths[column] = store.ReadInteger(Form, ColumnKey(prefix, column), widths[column]);
}

void WriteColumns(TMemIniFile& store, const char* prefix, const std::vector<int>& widths)
{
    for (size_t column = 0; column < widths.size(); ++column)
        store.WriteInteger(Form, ColumnKey(prefix, column), widths[column]);
}

} // namespace

TSettingsValues ReadSettingsValues(const TMemIniFile& store)
{
    TSettingsValues values;
    values.outputLowerCase = store.ReadBool(General, "outputLowerCase", values.outputLowerCase);
    values.autoSelectAtDnD = store.ReadBool(General, "autoSelectAtDnD", values.autoSelectAtDnD);
    // One of the table's types, or MD5: without a type every row of a run would fail.
    values.defaultDigestType
        = InRangeOr(store.ReadInteger(General, "defaultDigestType", values.defaultDigestType), 0,
            LastDigestType, values.defaultDigestType);
    values.restoreForm = store.ReadBool(Form, "restoreForm", values.restoreForm);
    values.showEditBox = store.ReadBool(Form, "showEditBox", values.showEditBox);
    values.showGridLines = store.ReadBool(Form, "showGridLines", values.showGridLines);
    TListLook& look = values.look;
    look.fontName = store.ReadString(Font, "FontName", look.fontName);
    // The fallback is evaluated before the assignment, so it is still the default: a stored 0 or
    // 201 gives 9.
    look.fontSize = InRangeOr(
        store.ReadInteger(Font, "FontSize", look.fontSize), 1, LargestFontSize, look.fontSize);
    look.fontColor = store.ReadInteger(Font, "FontColor", look.fontColor);
    look.backgroundColor = store.ReadInteger(Font, "BGColor", look.backgroundColor);
    values.mainWindow.geometry = ReadGeometry(store, MainWindowKeys, values.mainWindow.geometry);
    values.digestListWindow.geometry
        = ReadGeometry(store, DigestListKeys, values.digestListWindow.geometry);
    values.pasteWindow = ReadGeometry(store, PasteWindowKeys, values.pasteWindow);
    ReadColumns(store, "mainFormC", values.mainWindow.columnWidths);
    // This window's column keys start with "hashFormC", its geometry keys with "hashListForm";
    // merging the prefixes would lose the widths in existing files.
    ReadColumns(store, "hashFormC", values.digestListWindow.columnWidths);
    return values;
}

// WriteSettingsAtClose writes several value sets through here and compares the resulting keys by
// index. The keys written and their order must therefore not depend on the values: leaving out a
// key that equals its default, or passing column lists of different lengths, would pair unrelated
// keys.
void WriteSettingsValues(TMemIniFile& store, const TSettingsValues& values)
{
    store.WriteBool(General, "outputLowerCase", values.outputLowerCase);
    store.WriteBool(General, "autoSelectAtDnD", values.autoSelectAtDnD);
    store.WriteInteger(General, "defaultDigestType", values.defaultDigestType);
    store.WriteBool(Form, "restoreForm", values.restoreForm);
    WriteGeometry(store, MainWindowKeys, values.mainWindow.geometry);
    WriteGeometry(store, DigestListKeys, values.digestListWindow.geometry);
    WriteGeometry(store, PasteWindowKeys, values.pasteWindow);
    store.WriteBool(Form, "showEditBox", values.showEditBox);
    store.WriteBool(Form, "showGridLines", values.showGridLines);
    WriteColumns(store, "mainFormC", values.mainWindow.columnWidths);
    WriteColumns(store, "hashFormC", values.digestListWindow.columnWidths);
    const TListLook& look = values.look;
    store.WriteString(Font, "FontName", look.fontName);
    store.WriteInteger(Font, "FontSize", look.fontSize);
    store.WriteInteger(Font, "FontColor", look.fontColor);
    store.WriteInteger(Font, "BGColor", look.backgroundColor);
}
