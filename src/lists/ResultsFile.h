#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

// The results of a check as a table: one line per digest-list row, then one per file that no row
// holds. Saved as CSV (結果を保存) and copied as tab-separated text (Ctrl+C).

inline constexpr std::array<QStringView, 6> ResultsColumnCaptions {
    u"値", u"Bits", u"ファイル名", u"合致したファイル", u"結果", u"同名のファイル"};

using TResultsLine = std::array<QString, ResultsColumnCaptions.size()>;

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
