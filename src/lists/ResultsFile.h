#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <vector>

// The results of a check as a table: one line per digest-list row, then one per file that no row
// holds. Saved as CSV (結果を保存) and copied as tab-separated text (Ctrl+C).

// The columns' captions as source texts; ResultsColumnCaptions gives them in the interface
// language, as people read the file, not a program.
inline constexpr std::array<const char*, 6> ResultsColumnSources {
    QT_TRANSLATE_NOOP("ResultsFile", "値"), "Bits", QT_TRANSLATE_NOOP("ResultsFile", "ファイル名"),
    QT_TRANSLATE_NOOP("ResultsFile", "合致したファイル"), QT_TRANSLATE_NOOP("ResultsFile", "結果"),
    QT_TRANSLATE_NOOP("ResultsFile", "同名のファイル")};

using TResultsLine = std::array<QString, ResultsColumnSources.size()>;

TResultsLine ResultsColumnCaptions();

// The line of a file with a value that no row holds: its value and width, no name, its path and
// the result "リストにない".
TResultsLine NotInListLine(const QString& path, QByteArrayView value);

enum class TResultsEncoding { ShiftJis, Utf8 };

// The captions, then the lines, quoted as the CSV list quotes its rows, with CR LF; Shift-JIS
// ("?" for what code page 932 cannot hold) or UTF-8 without a byte-order mark.
QByteArray ResultsCsvBytes(const std::vector<TResultsLine>& lines, TResultsEncoding encoding);

// The first cell text that code page 932 cannot hold (a Korean name, an emoji), which a Shift-JIS
// results file would write as "?"; empty when it holds them all.
QString FirstCellShiftJisLacks(const std::vector<TResultsLine>& lines);

// The captions, then the lines: cells separated by tabs, lines ended by LF. A tab or line end
// inside a cell becomes a blank, so that every line stays one row.
QString ResultsTabText(const std::vector<TResultsLine>& lines);
