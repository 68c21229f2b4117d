// The summary line's words after a load and after a comparison.
#include "lists/CheckSummary.h"

#include <gtest/gtest.h>

namespace {

// The totals of a window whose rows all have the results counted, after an operation that set out
// to check `selected` rows and reached as many as the counts add up to.
TCheckTotals Totals(qsizetype selected, std::initializer_list<std::pair<TCheckResult, int>> counts,
    qsizetype filesNotInList = 0)
{
    TCheckTotals totals;
    totals.selected = selected;
    totals.filesNotInList = filesNotInList;
    for (const auto& [result, count] : counts) {
        for (int i = 0; i < count; ++i) {
            // Add counts the kind of result and the next line the row itself, so {Ok 2, Renamed 1}
            // gives 3 compared.
            totals.Add(result);
            ++totals.compared;
        }
    }
    // No row is left uncompared unless WithRows sets a larger number afterwards.
    totals.rows = totals.compared;
    return totals;
}

// Works on its own copy, replacing the row count and the kind of operation and leaving the counts
// as they are.
TCheckTotals WithRows(TCheckTotals totals, qsizetype rows, bool verification = false)
{
    totals.rows = rows;
    totals.verification = verification;
    return totals;
}

struct SummaryCase
{
    const char* name;
    TCheckTotals totals;
    QString text;
};

class CompareSummaryTest : public testing::TestWithParam<SummaryCase>
{
};

TEST_P(CompareSummaryTest, SaysTheVerdictAndTheTotals)
{
    EXPECT_EQ(CompareSummaryText(GetParam().totals), GetParam().text);
}

using R = TCheckResult;

// Fewer compared than selected means cancelled: 70 of 180 leaves 110 uncompared. With 2 of 2
// selected but 5 rows in the window, the operation finished, yet 3 rows were never compared, so
// only the compared rows are called OK. A verification changes one word of the cancelled text.
// Nothing compared counts as a problem.
INSTANTIATE_TEST_SUITE_P(Summaries, CompareSummaryTest,
    testing::Values(
        SummaryCase {"AllOk", Totals(3, {{R::Ok, 2}, {R::Renamed, 1}}, 4),
            u"すべて OK　比較 3 件: OK 2 ・ 名前違い 1 ・ 不一致 0 ・ 未計算 0 ・ ファイルなし 0　"
            u"リストにないファイル 4"_qs},
        SummaryCase {"Problems",
            Totals(180, {{R::Ok, 158}, {R::Renamed, 2}, {R::Mismatch, 3}, {R::Missing, 17}}),
            u"問題あり　比較 180 件: OK 158 ・ 名前違い 2 ・ 不一致 3 ・ 未計算 0 ・ ファイルなし "
            u"17　"
            u"リストにないファイル 0"_qs},
        SummaryCase {"NotComputedIsAProblem", Totals(1, {{R::NotComputed, 1}}),
            u"問題あり　比較 1 件: OK 0 ・ 名前違い 0 ・ 不一致 0 ・ 未計算 1 ・ ファイルなし 0　"
            u"リストにないファイル 0"_qs},
        SummaryCase {"Cancelled", WithRows(Totals(180, {{R::Ok, 70}}, 2), 180),
            u"中止しました: 180 件中 70 件を比較　OK 70 ・ 名前違い 0 ・ 不一致 0 ・ 未計算 0 ・ "
            u"ファイルなし 0 ・ 未比較 110　リストにないファイル 2"_qs},
        SummaryCase {"VerificationCancelled", WithRows(Totals(180, {{R::Ok, 70}}), 180, true),
            u"中止しました: 180 件中 70 件を照合　OK 70 ・ 名前違い 0 ・ 不一致 0 ・ 未計算 0 ・ "
            u"ファイルなし 0 ・ 未比較 110　リストにないファイル 0"_qs},
        SummaryCase {"RowsNeverCompared", WithRows(Totals(2, {{R::Ok, 2}}), 5),
            u"比較した行は OK　比較 2 件: OK 2 ・ 名前違い 0 ・ 不一致 0 ・ 未計算 0 ・ "
            u"ファイルなし "
            u"0 ・ 未比較 3　リストにないファイル 0"_qs},
        SummaryCase {"NothingCompared", Totals(0, {}),
            u"問題あり　比較 0 件: OK 0 ・ 名前違い 0 ・ 不一致 0 ・ 未計算 0 ・ ファイルなし 0　"
            u"リストにないファイル 0"_qs}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompareSummaryTest, AllOkOnlyWhenEveryRowWasComparedAndFound)
{
    // A renamed file still counts as found, and the 5 files that are not in the list do not spoil
    // the verdict.
    EXPECT_TRUE(AllOk(Totals(2, {{R::Ok, 1}, {R::Renamed, 1}}, 5)));
    // The operation stopped after 2 of its 3 rows.
    EXPECT_FALSE(AllOk(Totals(3, {{R::Ok, 2}})));
    // The operation finished, but the window has a third row that it did not cover.
    EXPECT_FALSE(AllOk(WithRows(Totals(2, {{R::Ok, 2}}), 3)));
    EXPECT_FALSE(AllOk(Totals(2, {{R::Ok, 1}, {R::Missing, 1}})));
    // Without this case, an empty comparison could pass for a success merely because it has no
    // failures.
    EXPECT_FALSE(AllOk(Totals(0, {})));
}

TEST(LoadSummaryTest, CountsTheRowsAndGivesTheReasonWhenThereAreNone)
{
    EXPECT_EQ(LoadSummaryText(3, u"SHA256SUMS"), "3 件読み込みました (SHA256SUMS)");
    // The reason follows only a count of zero; the name of the source is given either way.
    EXPECT_EQ(LoadSummaryText(0, u"mail.txt"),
        "0 件読み込みました (mail.txt): ダイジェスト値が見つかりませんでした");
}

} // namespace
