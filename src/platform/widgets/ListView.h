#pragma once

#include "platform/widgets/Colors.h"

#include <QTableView>
#include <functional>
#include <vector>

class TListModel;

// The report-style list view of both lists: whole-row selection of several rows, read-only rows,
// grid lines, header clicks handed to the owner's sort (the view never sorts by itself), and the
// selection kept visible while the list does not have the focus unless told otherwise.
class TListView : public QTableView
{
    Q_OBJECT

public:
    explicit TListView(QWidget* parent = nullptr);

    void SetListModel(TListModel* model);
    TListModel* ListModel() const { return listModel_; }

    bool GridLines() const { return showGrid(); }
    void SetGridLines(bool shown) { setShowGrid(shown); }
    void SetHideSelection(bool hide);

    // The colour values of the rows' text and of the background (system colours at first).
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);
    TColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(TColor color);

    // The selected rows, ascending.
    std::vector<qsizetype> SelectedRows() const;
    qsizetype SelectedCount() const;
    void SelectAllRows();
    void DeselectAllRows();
    // Selects rows first to last (inclusive) in addition to the present selection.
    void SelectRows(qsizetype first, qsizetype last);

    // The cell's text as shown (at most ShownTextLimit units) when its column is too narrow to
    // show all of it, else empty. Such a cell shows this text as its tooltip, unless the model
    // gives the cell a tooltip of its own.
    QString CutOffText(const QModelIndex& index) const;

signals:
    // A click on the header of `column`.
    void ColumnClick(int column);
    // The selection changed (rows selected or unselected, by the user or by the program).
    void SelectionChanged();
    // The copy key (Ctrl+C) was pressed in the list. The view copies nothing itself: the owner
    // runs its list's copy command.
    void CopyKeyPressed();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Shift+F10 and the menu key ask for the context menu at the current row (the first row when
    // there is none), as a right click there does: customContextMenuRequested in the viewport's
    // coordinates.
    void RequestContextMenuByKey();
    // Ctrl+Shift+1 to Ctrl+Shift+9 click the header of columns 1 to 9, where the list has them.
    void AddSortKeys();
    void UpdateRowHeight();
    void UpdateInactiveSelection();
    void ApplyColors();

    TListModel* listModel_ = nullptr;
    bool hideSelection_ = false;
    TColor fontColor_ = clWindowText;
    TColor backgroundColor_ = clWindow;
};

// What sets one of the windows' lists apart: its object name, its name and description for
// assistive tools, and the designed widths of its columns.
struct TListViewDesign
{
    QString objectName;
    QString accessibleName;
    QString accessibleDescription;
    std::vector<int> columnWidths;
};

// Sets up a window's list: its design, the lists' font and its model.
void SetUpListView(TListView& view, TListModel* model, const TListViewDesign& design);

// The handlers a list window has on its list (its model set), connected with `owner` as the
// context: `changed` after every change of the model's rows or cells; `selected`, then `changed`,
// after every change of the selection; `columnClick` after a click on a column's header. The
// selection's and the header's handlers run inside the application's guard.
struct TListViewHandlers
{
    std::function<void()> selected;
    std::function<void()> changed;
    std::function<void(int column)> columnClick;
};
void ConnectListViewHandlers(TListView& view, QObject* owner, const TListViewHandlers& handlers);

// Suspends the repainting of a widget for the lifetime of the guard; one repaint follows.
class TRepaintSuspension
{
public:
    explicit TRepaintSuspension(QWidget& widget);
    ~TRepaintSuspension();
    TRepaintSuspension(const TRepaintSuspension&) = delete;
    TRepaintSuspension& operator=(const TRepaintSuspension&) = delete;

private:
    QWidget& widget_;
    bool wasEnabled_;
};
