// The report list's model and view: batched appends, reordering, removal, the selection, tooltips
// of cut-off cells and the copy key.
#include "platform/text/ListModel.h"
#include "platform/text/ShownText.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ListView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <array>
#include <gtest/gtest.h>
#if __has_include(<QAbstractItemModelTester>)
#include <QAbstractItemModelTester>
// The tester header is optional. Without it the fixture has no tester member, and the tests rest
// on their own expectations alone.
#define ORVEX_HAVE_MODEL_TESTER 1
#endif

namespace {

// A list of numbered rows with two cells each: the number and its square.
class NumberList : public TRowStoreModel<int>
{
public:
    NumberList()
        : TRowStoreModel({"n", "n²"}, {Qt::AlignRight, Qt::AlignLeft})
    {
    }

    // Counts the queries and passes them on unchanged, so a test can measure how often painting
    // asks for flags. The counter is mutable because flags is const.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        ++flagsAsked;
        return TRowStoreModel::flags(index);
    }

    mutable int flagsAsked = 0;

    // Overwrites a stored row in place and then reports columns 0 to 1 as changed, since both
    // cells derive from the one value. Inside an update batch the report is held back, but the new
    // value can be read at once.
    void Set(qsizetype row, int value)
    {
        MutableAt(row) = value;
        CellsChanged(row, 0, 1);
    }

protected:
    QString RowCell(const int& row, int column) const override
    {
        // A stored 4 gives "4" in column 0 and "16" in column 1. The square is computed in int, so
        // a row value must stay at or below 46340 where int has 32 bits.
        return QString::number(column == 0 ? row : row * row);
    }
};

class ListModelTest : public ::testing::Test
{
protected:
    ListModelTest()
    {
#ifdef ORVEX_HAVE_MODEL_TESTER
        // In fatal mode the tester ends the test program at the first inconsistent signal or
        // index. It is attached before any row exists, so it follows each test's changes from the
        // empty model on.
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::Fatal);
#endif
        view.SetListModel(&model);
    }

    void Append(std::initializer_list<int> rows)
    {
        // Makes one Append call per value, so a single announcement covering several rows can come
        // only from the batch, not from this helper.
        for (int row : rows)
            model.Append(row);
    }

    // Reads through rowCount and data as a view does, so it returns announced rows and not rows a
    // batch still holds back.
    QStringList FirstColumn() const
    {
        QStringList cells;
        for (int row = 0; row < model.rowCount(); ++row)
            cells << model.index(row, 0).data().toString();
        return cells;
    }

    // Members are destroyed in reverse order, so the model, declared first, outlives the view and
    // the tester that point to it.
    NumberList model;
    TListView view;
#ifdef ORVEX_HAVE_MODEL_TESTER
    std::unique_ptr<QAbstractItemModelTester> tester;
#endif
};

} // namespace

TEST_F(ListModelTest, CellsAreRenderedFromTheStoredRows)
{
    Append({3, 4});
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1, 1).data().toString(), "16");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "n²");
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(ListModelTest, BatchAnnouncesRowsAtEachPumpPassAndAtItsEnd)
{
    std::vector<std::pair<int, int>> inserted;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
        [&](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });
    {
        TListModel::TUpdateBatch batch(model);
        Append({1, 2, 3});
        // The two counts differ while the batch is open: rowCount is what views have been told of,
        // RowCount what is stored.
        EXPECT_EQ(model.rowCount(), 0);
        EXPECT_EQ(model.RowCount(), 3);
        Application().ResetMessagePump();
        // This pass announces the three waiting rows as one insertion, 0 to 2, although the batch
        // is still open.
        Application().ProcessMessages();
        EXPECT_EQ(model.rowCount(), 3);
        // These two wait for the batch's destructor at the closing brace, which announces them as
        // rows 3 to 4.
        Append({4, 5});
    }
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>> {{0, 2}, {3, 4}}));
    // With the batch gone, an append is announced at once again.
    Append({6});
    EXPECT_EQ(model.rowCount(), 6);
}

TEST_F(ListModelTest, BatchAnnouncesChangedCellsTogetherAndOnlyForAnnouncedRows)
{
    using TChange = std::array<int, 4>; // top row, left column, bottom row, right column
    std::vector<TChange> changed;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
        [&](const QModelIndex& top, const QModelIndex& bottom) {
            changed.push_back({top.row(), top.column(), bottom.row(), bottom.column()});
        });
    Append({1, 2, 3, 4});
    {
        TListModel::TUpdateBatch batch(model);
        // The rows are changed in descending order, yet the pump pass reports them as one range
        // with the lower row first: rows 1 to 2, columns 0 to 1.
        model.Set(2, 20);
        model.Set(1, 10);
        EXPECT_TRUE(changed.empty());
        EXPECT_EQ(model.index(2, 0).data().toString(), "20");
        Application().ResetMessagePump();
        Application().ProcessMessages();
        EXPECT_EQ(changed, (std::vector<TChange> {{1, 0, 2, 1}}));
        // A row appended in the batch is announced with what it holds by then.
        Append({5});
        // Row 4 has not been announced as inserted, so a change report would name a row the views
        // do not know. Its insertion carries the 50 instead, and only row 3 gets a change report.
        model.Set(4, 50);
        model.Set(3, 40);
    }
    EXPECT_EQ(changed, (std::vector<TChange> {{1, 0, 2, 1}, {3, 0, 3, 1}}));
    EXPECT_EQ(model.index(4, 0).data().toString(), "50");
    model.Set(0, 7);
    EXPECT_EQ(changed.back(), (TChange {0, 0, 0, 1}));
    // Changes to rows that are gone are not announced.
    changed.clear();
    {
        TListModel::TUpdateBatch batch(model);
        // The change to row 3 is still waiting when Clear removes the row, so the end of the batch
        // must drop it.
        model.Set(3, 41);
        model.Clear();
    }
    EXPECT_TRUE(changed.empty());
}

TEST_F(ListModelTest, PermutingRowsKeepsTheSelectionOnItsRows)
{
    Append({10, 11, 12, 13});
    // SelectRows adds to the selection, so after the second call both row 1 (value 11) and row 3
    // (value 13) are selected.
    view.SelectRows(1, 1);
    view.SelectRows(3, 3);
    // The order is reversed: 11 moves from row 1 to row 2 and 13 from row 3 to row 0, so the
    // selection reads as rows 0 and 2. A reversal is its own inverse, so this order works whether
    // it lists old or new positions.
    model.permuteRows({3, 2, 1, 0});
    EXPECT_EQ(FirstColumn(), QStringList({"13", "12", "11", "10"}));
    EXPECT_EQ(view.SelectedRows(), (std::vector<qsizetype> {0, 2}));
}

TEST_F(ListModelTest, RemovingRowsKeepsTheOthersInOrder)
{
    struct Case
    {
        int rows;
        // Rows whose number divides by this are removed. Of 10 rows with 3, rows 0, 3, 6 and 9 go,
        // as four runs; of 400 rows with 2, 200 single rows go.
        int everyNth;
    };
    // Few runs are removed one by one, many runs in one reset.
    for (const Case& c : {Case {10, 3}, Case {400, 2}}) {
        SCOPED_TRACE(c.rows);
        model.Clear();
        std::vector<qsizetype> removed;
        QStringList kept;
        for (int row = 0; row < c.rows; ++row) {
            model.Append(row);
            if (row % c.everyNth == 0)
                removed.insert(removed.begin(), row);
            else
                kept << QString::number(row);
        }
        model.RemoveRows(removed);
        EXPECT_EQ(FirstColumn(), kept);
    }
}

TEST_F(ListModelTest, SelectionIsCountedOnceAcrossOverlappingAndSeparateRanges)
{
    Append({0, 1, 2, 3, 4, 5, 6});
    view.SelectRows(1, 3);
    // Rows 2 and 3 lie in both ranges. Adding up the three range lengths would give 3 + 3 + 1 = 7,
    // while five different rows are selected.
    view.SelectRows(2, 4);
    view.SelectRows(6, 6);
    EXPECT_EQ(view.SelectedRows(), (std::vector<qsizetype> {1, 2, 3, 4, 6}));
    EXPECT_EQ(view.SelectedCount(), 5);
    // Taking row 3 out leaves a gap inside the selected block, and the rows must still come back
    // in ascending order.
    view.selectionModel()->select(
        model.index(3, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    EXPECT_EQ(view.SelectedRows(), (std::vector<qsizetype> {1, 2, 4, 6}));
    view.DeselectAllRows();
    EXPECT_EQ(view.SelectedCount(), 0);
}

TEST_F(ListModelTest, CaptionsCanChangeAndTheHeaderClickReachesTheOwner)
{
    std::vector<int> clicks;
    QObject::connect(&view, &TListView::ColumnClick, [&](int column) { clicks.push_back(column); });
    model.SetCaptions({"n↓", "n²"});
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "n↓");
    // Emits the header's own signal, so the test covers the forwarding to ColumnClick without
    // depending on where a section is painted.
    emit view.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicks, std::vector<int> {1});
}

TEST_F(ListModelTest, ACutOffCellShowsItsWholeTextAsTooltip)
{
    Append({5, 12345});
    view.setColumnWidth(0, 200);
    // At 30 pixels the two digits of "25" fit and the nine of "152399025" do not, so one column
    // holds both cases.
    view.setColumnWidth(1, 30);
    view.resize(400, 200);
    view.show();
    const QModelIndex shortSquare = model.index(0, 1); // "25"
    const QModelIndex longSquare = model.index(1, 1); // "152399025"
    EXPECT_EQ(view.CutOffText(model.index(1, 0)), "");
    EXPECT_EQ(view.CutOffText(shortSquare), "");
    EXPECT_EQ(view.CutOffText(longSquare), "152399025");
    // Widening the column empties the answer for the same cell, so the text is judged against the
    // current width.
    view.setColumnWidth(1, 200);
    EXPECT_EQ(view.CutOffText(longSquare), "");

    view.setColumnWidth(1, 30);
    // visualRect is in viewport coordinates, so the event goes to the viewport; only the tooltip's
    // own position needs global ones.
    const QPoint place = view.visualRect(longSquare).center();
    QHelpEvent help(QEvent::ToolTip, place, view.viewport()->mapToGlobal(place));
    QCoreApplication::sendEvent(view.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), "152399025");
    // The tooltip is shared by the whole application, so it is hidden lest a later test read this
    // text.
    QToolTip::hideText();
}

// A cell of any length is shown, and its tooltip given, within the limit, whether the tooltip is
// the cut-off text or one the model gives; the row keeps its text.
TEST(ListView, AHugeCellIsShownAndTippedWithinTheLimit)
{
    class TOneLongCell : public TRowStoreModel<QString>
    {
    public:
        TOneLongCell()
            : TRowStoreModel({"text"}, {Qt::AlignLeft})
        {
        }
        QVariant data(const QModelIndex& index, int role) const override
        {
            // With ownTip set, the model hands out the whole stored string as its tooltip, without
            // any limit, so the view has to shorten it.
            if (role == Qt::ToolTipRole && ownTip)
                return At(index.row());
            return TRowStoreModel::data(index, role);
        }
        bool ownTip = false;

    protected:
        QString RowCell(const QString& row, int) const override { return row; }
    } model;
    model.Append(QString(2'000'000, QChar(u'名')));
    TListView view;
    view.SetListModel(&model);
    view.setColumnWidth(0, 200);
    view.resize(300, 100);
    view.show();
    // Rendering into a pixmap makes the view paint the huge cell now, without waiting for the
    // event loop.
    view.grab();
    const QModelIndex cell = model.index(0, 0);
    const QString shown = cell.data().toString();
    // The limit includes the ellipsis: the shown text is exactly ShownTextLimit units long with
    // U+2026 as its last one.
    EXPECT_EQ(shown.size(), ShownTextLimit);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_EQ(view.CutOffText(cell), shown);
    // CellText is the way to the full string; the shortening applies to what data gives for
    // display.
    EXPECT_EQ(model.CellText(0, 0).size(), 2'000'000);
    for (const bool ownTip : {false, true}) {
        model.ownTip = ownTip;
        const QPoint place = view.visualRect(cell).center();
        QHelpEvent help(QEvent::ToolTip, place, view.viewport()->mapToGlobal(place));
        QCoreApplication::sendEvent(view.viewport(), &help);
        EXPECT_EQ(QToolTip::text(), shown) << ownTip;
        QToolTip::hideText();
    }
}

TEST_F(ListModelTest, TheCopyKeyIsLeftToTheOwner)
{
    Append({5});
    // Qt's item views answer the copy key by putting the current cell's text on the clipboard.
    // With "25" current, that default would replace "kept".
    view.setCurrentIndex(model.index(0, 1));
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    int copyKeys = 0;
    QObject::connect(&view, &TListView::CopyKeyPressed, [&] { ++copyKeys; });
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(&view, &copy);
    EXPECT_EQ(copyKeys, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

// Inside a window, as the lists are: there Qt's own propagation missed the header.
TEST(ListView, TheHeaderTakesTheListsFontBeforeAndAfterTheFirstShow)
{
    QWidget window;
    NumberList model;
    // The window owns the view as its child and deletes it.
    auto* view = new TListView(&window);
    view->SetListModel(&model);
    QFont before(QStringLiteral("DejaVu Sans"));
    before.setPointSize(17);
    view->setFont(before);
    EXPECT_EQ(view->horizontalHeader()->font(), view->font());
    window.show();
    QFont after(QStringLiteral("DejaVu Serif"));
    after.setPointSize(11);
    after.setBold(true);
    // Family, size and weight all differ from the first font, so a header left on the earlier one
    // cannot pass.
    view->setFont(after);
    EXPECT_EQ(view->horizontalHeader()->font(), view->font());
}

TEST(RepaintSuspension, RestoresTheFormerState)
{
    QWidget widget;
    {
        TRepaintSuspension outer(widget);
        EXPECT_FALSE(widget.updatesEnabled());
        {
            // The inner suspension begins with updates already off and must leave them off when it
            // ends; switching them on outright would break the outer one.
            TRepaintSuspension inner(widget);
        }
        EXPECT_FALSE(widget.updatesEnabled());
    }
    EXPECT_TRUE(widget.updatesEnabled());
}

TEST(ListView, PaintingTheHeaderDoesNotAskEverySelectedRow)
{
    constexpr int rows = 10000;
    NumberList model;
    TListView view;
    view.SetListModel(&model);
    {
        // The batch turns 10000 insertions into few announcements. Its scope closes before the
        // view is shown, so the rows are known by then.
        const TListModel::TUpdateBatch batch(model);
        for (int row = 0; row < rows; ++row)
            model.Append(row);
    }
    view.resize(400, 200);
    view.show();
    view.SelectRows(0, rows - 1);
    // Drops what filling, showing and selecting have asked, so the count covers the header's
    // painting alone.
    model.flagsAsked = 0;
    view.horizontalHeader()->grab();
    // The bound is 1000 queries for 10000 selected rows: loose enough for the visible rows, but
    // broken by a walk over the whole selection.
    EXPECT_LT(model.flagsAsked, rows / 10);
}
