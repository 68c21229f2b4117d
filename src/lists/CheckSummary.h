#pragma once

#include "lists/CheckResults.h"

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
