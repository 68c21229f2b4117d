#pragma once

#include "lists/CheckResults.h"
#include "lists/ParseDigestLines.h"

#include <QString>
#include <QStringView>
#include <array>

// The totals of one comparison, for the summary line of the digest list window.
struct TCheckTotals
{
    qsizetype selected = 0; // the rows the comparison set out to compare
    qsizetype compared = 0; // the rows it reached (fewer after 中止)
    std::array<qsizetype, CheckResultsInOrder.size()> counts {}; // by result, in their order
    qsizetype filesNotInList = 0; // files with a value that no row of the list holds

    void Add(TCheckResult result);
    qsizetype Count(TCheckResult result) const;
};

// Whether the verdict is "すべて OK": every selected row compared, and each one "OK" or
// "名前違い".
bool AllOk(const TCheckTotals& totals);

// The verdict at the front of the summary: "すべて OK", "問題あり", or "中止しました: S 件中 N 件を
// 比較" after 中止.
QString CompareVerdictText(const TCheckTotals& totals);
// The rest: the totals by result over the rows compared and the files that no row holds.
QString CompareTotalsText(const TCheckTotals& totals);
// The verdict, an ideographic space, the totals.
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
