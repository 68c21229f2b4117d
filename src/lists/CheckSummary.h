#pragma once

#include "lists/CheckResults.h"
#include "lists/ParseDigestLines.h"

#include <QString>
#include <QStringView>
#include <array>

// The totals of the digest list window after a comparison or a verification, for its summary
// line: the results of every row the window holds (of every list loaded, however many were
// compared one after another), and how far the last operation came.
struct TCheckTotals
{
    qsizetype selected = 0; // the rows the last operation set out to check
    qsizetype compared = 0; // the rows it reached (fewer after 中止)
    bool verification = false; // the last operation verified a list ("照合"), else "比較"
    qsizetype rows = 0; // every row of the window, compared or not
    std::array<qsizetype, CheckResultsInOrder.size()> counts {}; // by result, in their order
    qsizetype filesNotInList = 0; // files with a value that no row of the list holds

    void Add(TCheckResult result);
    qsizetype Count(TCheckResult result) const;
    // The rows with a result, and those never compared.
    qsizetype Checked() const;
    qsizetype NotChecked() const;
};

// Whether the verdict is "すべて OK": the last operation not stopped, every row of the window
// compared, and each one "OK" or "名前違い".
bool AllOk(const TCheckTotals& totals);

// The verdict at the front of the summary: "すべて OK"; "問題あり" when a row has any other
// result; "比較した行は OK" when the rows compared are but others never were; "中止しました: S 件中
// N 件を比較" (or "照合" after a verification) after 中止.
QString CompareVerdictText(const TCheckTotals& totals);
// The rest: the totals by result over every row with a result, the rows never compared (when
// there are any) and the files that no row holds.
QString CompareTotalsText(const TCheckTotals& totals);
// What stands between the parts of a summary: an ideographic space in Japanese.
QString SummaryPartSeparator();

// The verdict, the part separator, the totals.
QString CompareSummaryText(const TCheckTotals& totals);

// "N 件読み込みました (source)", for a list file (its name) or pasted text; with no row, the
// reason as well.
QString LoadSummaryText(qsizetype rows, QStringView source);

// What a row's value is read as, where that is not the first algorithm of its width in table
// order: "BLAKE3 の値" (a tooltip of the row); empty otherwise.
QString AlgorithmNoteOf(std::optional<TDigestAlgorithm> algorithm, quint64 bits);

// The algorithms a verified list was checked with that are not their widths' first, and the lines
// of the algorithms the program does not compute, for the summary: "BLAKE3 で検証", "未対応の
// アルゴリズム (XXH64) 2 行"; the parts apart by the ideographic space, empty when there are none.
QString ListNotesText(const std::vector<TDigestAlgorithm>& checkedWith,
    const QList<digestListArray::TForeignLines>& foreign);
