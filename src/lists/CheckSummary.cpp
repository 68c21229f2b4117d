/*
 * Turns the numbers of a TCheckTotals into the texts of the summary line, a verdict followed by
 * the totals by result. Add fills the counts alone; the other fields are set from outside, and
 * each text is worked out afresh from them. The verdict looks first for a stopped run, then for
 * bad results, then for rows left without one. The load text and the notes on algorithms need no
 * totals.
 */
#include "CheckSummary.h"

#include "lists/FileListModel.h"

#include <QCoreApplication>
#include <algorithm>

QString SummaryPartSeparator()
{
    return QCoreApplication::translate("CheckSummary", "　");
}

namespace {

// A result missing from the order gives the size of the order, so callers test the slot before
// indexing counts.
std::size_t SlotOf(TCheckResult result)
{
    return std::size_t(std::find(CheckResultsInOrder.begin(), CheckResultsInOrder.end(), result)
        - CheckResultsInOrder.begin());
}

QString CountsText(const TCheckTotals& totals)
{
    QStringList parts;
    for (const TCheckResult result : CheckResultsInOrder) {
        // Only a verification finds files it cannot read; a comparison never names the count.
        if (result != TCheckResult::Unreadable || totals.Count(result) > 0)
            parts << CheckResultText(result) + u' ' + QString::number(totals.Count(result));
    }
    if (totals.NotChecked() > 0)
        parts << QCoreApplication::translate("CheckSummary", "未比較 %1").arg(totals.NotChecked());
    // The files in no row follow the wider separator and are named even at 0.
    return parts.join(QCoreApplication::translate("CheckSummary", " ・ ")) + SummaryPartSeparator()
        + QCoreApplication::translate("CheckSummary", "リストにないファイル %1")
              .arg(totals.filesNotInList);
}

} // namespace

void TCheckTotals::Add(TCheckResult result)
{
    // A result outside the order is dropped, and its row then stays among those of NotChecked.
    const std::size_t slot = SlotOf(result);
    if (slot < counts.size())
        ++counts[slot];
}

qsizetype TCheckTotals::Count(TCheckResult result) const
{
    const std::size_t slot = SlotOf(result);
    return slot < counts.size() ? counts[slot] : 0;
}

qsizetype TCheckTotals::Checked() const
{
    qsizetype checked = 0;
    for (const qsizetype count : counts)
        checked += count;
    return checked;
}

qsizetype TCheckTotals::NotChecked() const
{
    // Held at 0 when more results are counted than rows is set to: 3 results with rows at 0 give
    // 0, not -3.
    return std::max<qsizetype>(rows - Checked(), 0);
}

namespace {

// False without a single result, so that an empty comparison does not read as OK.
bool CheckedRowsFine(const TCheckTotals& totals)
{
    const qsizetype fine = totals.Count(TCheckResult::Ok) + totals.Count(TCheckResult::Renamed);
    return totals.Checked() > 0 && fine == totals.Checked();
}

bool Stopped(const TCheckTotals& totals)
{
    return totals.compared < totals.selected;
}

} // namespace

bool AllOk(const TCheckTotals& totals)
{
    return !Stopped(totals) && CheckedRowsFine(totals) && totals.NotChecked() == 0;
}

QString CompareVerdictText(const TCheckTotals& totals)
{
    // Tested before the results, since a stopped run gets no judgement: selected 10 and compared 4
    // read "中止しました: 10 件中 4 件を比較".
    if (Stopped(totals)) {
        return (totals.verification
                ? QCoreApplication::translate("CheckSummary", "中止しました: %1 件中 %2 件を照合")
                : QCoreApplication::translate("CheckSummary", "中止しました: %1 件中 %2 件を比較"))
            .arg(totals.selected)
            .arg(totals.compared);
    }
    if (!CheckedRowsFine(totals))
        return QCoreApplication::translate("CheckSummary", "問題あり");
    // With 10 rows, 8 Ok and 1 Renamed, all 9 checked rows are fine but NotChecked is 1, which
    // gives "比較した行は OK".
    return totals.NotChecked() == 0
        ? QCoreApplication::translate("CheckSummary", "すべて OK")
        : QCoreApplication::translate("CheckSummary", "比較した行は OK");
}

QString CompareTotalsText(const TCheckTotals& totals)
{
    const QString counts = CountsText(totals);
    // The verdict of a stopped run already says how far it came, so the leading count is left out.
    if (Stopped(totals))
        return counts;
    return QCoreApplication::translate("CheckSummary", "比較 %1 件: ").arg(totals.Checked())
        + counts;
}

QString CompareSummaryText(const TCheckTotals& totals)
{
    return CompareVerdictText(totals) + SummaryPartSeparator() + CompareTotalsText(totals);
}

QString LoadSummaryText(qsizetype rows, QStringView source)
{
    // The source goes in last, so a "%1" within a file name is not taken for a place to fill.
    const QString text = QCoreApplication::translate("CheckSummary", "%1 件読み込みました (%2)")
                             .arg(rows)
                             .arg(source);
    if (rows > 0)
        return text;
    return text
        + QCoreApplication::translate("CheckSummary", ": ダイジェスト値が見つかりませんでした");
}

QString AlgorithmNoteOf(std::optional<TDigestAlgorithm> algorithm, quint64 bits)
{
    // First is reached only when there is an algorithm.
    if (!algorithm || algorithm == DigestAlgorithmsOfBits(bits).First())
        return {};
    return DigestTypeText(int(*algorithm)) + QCoreApplication::translate("CheckSummary", " の値");
}

QString ListNotesText(const std::vector<TDigestAlgorithm>& checkedWith,
    const QList<digestListArray::TForeignLines>& foreign)
{
    QStringList parts;
    if (!checkedWith.empty()) {
        QStringList names;
        for (const TDigestAlgorithm algorithm : checkedWith)
            names << DigestTypeText(int(algorithm));
        parts << QCoreApplication::translate("CheckSummary", "%1 で検証")
                     .arg(names.join(QStringLiteral(", ")));
    }
    for (const digestListArray::TForeignLines& counted : foreign) {
        parts << QCoreApplication::translate("CheckSummary", "未対応のアルゴリズム (%1) %2 行")
                     .arg(QString::fromLatin1(counted.tag))
                     .arg(counted.lines);
    }
    return parts.join(SummaryPartSeparator());
}
