#pragma once

#include "lists/CheckSummary.h"
#include "lists/ColumnSort.h"
#include "lists/HashListModel.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ListView.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class TGetHashValProcessingForm;
class TProgressRowLoop;
class TMainListAccess;

// What a verification found beyond the main list's values: why the files it could not read could
// not be read, by their native paths, the rows whose name gives something that is there but is no
// file to read (a folder), with what it is, and names as the list wrote them.
struct TVerificationFindings
{
    QHash<QByteArray, QString> unreadableFiles;
    QHash<qsizetype, TNamedFile> unreadableNames;
    // The names of the rows whose Shift-JIS cell lost characters of the list's UTF-8, as written.
    QHash<qsizetype, QString> namesAsWritten;
    // What the summary adds of the list (ListNotesText): the algorithms it was checked with that
    // are not their widths' first, the lines of algorithms the program does not compute.
    QString notes;
};

// The digest list window: the expected values from loaded lists and pasted text, and the
// comparison that writes beside each selected value the main-list file that has it and the
// row's result, with a summary line that says what happened last.
class THashListForm : public QWidget
{
    Q_OBJECT

public:
    explicit THashListForm(QWidget* parent = nullptr);

    // The windows it works with, created at start-up.
    void SetMainList(TMainListAccess* mainList) { mainList_ = mainList; }
    void SetProgressForm(TGetHashValProcessingForm* form) { progressForm_ = form; }
    // The paste window, shown modal by 追加(&A)....
    void SetPasteWindow(QWidget* window) { pasteWindow_ = window; }

    TListView* HashListView;
    THashListModel* hashList;
    QWidget* Panel1; // the button strip under the list
    QPushButton* AddHashValueButton;
    QPushButton* CompareBitBtn;
    QPushButton* SelectAllButton;
    QPushButton* DeleteSelectItemsButton;
    QPushButton* AllClearButton;
    QPushButton* SaveResultsButton;
    QPushButton* CloseBitBtn;
    QLabel* SummaryLabel;
    QMenu* PopupMenu1; // the list's context menu
    QAction* N1; // "選択アイテムを削除(&D)": deletes the selected rows
    QAction* SaveResultsMenuItem;
    // The main window's "リストで検証(&V)...".
    QAction* VerifyMenuItem;
    // "リストを更新(&U)...": a chosen list gets its folder's new files (ListUpdate.h).
    QAction* UpdateListMenuItem;
    // "クリップボードの値と比較(&B)": the clipboard's value against the selected rows' values.
    QAction* CompareClipboardMenuItem;
    // The save dialog of the results, kept between uses.
    TFileDialog ResultsSaveDialog;

    static constexpr QRect DesignedGeometry {508, 295, 740, 290};
    static constexpr QSize MinimumOuterSize {400, 200};

    void UpdateHashListButtons();
    void HashListViewChange();
    void HashListViewSelectItem();
    void HashListViewColumnClick(int column);
    int HashListViewCompare(qsizetype rowA, qsizetype rowB) const;
    int GetHashSortKey() const { return hashSortKey.Key(); }

    void AddHashValueButtonClick();
    void CompareBitBtnClick();
    // The comparison of the given rows (the button compares the selected ones); a verification
    // adds what it found of the files the rows name.
    void CompareGivenRows(
        const std::vector<qsizetype>& rows, const TVerificationFindings* findings = nullptr);
    void SelectAllButtonClick();
    void DeleteSelectItemsButtonClick();
    void AllClearButtonClick();
    void CloseBitBtnClick();
    void N1Click(); // deletes the selected rows
    void SaveResultsButtonClick();
    void SaveResultsMenuItemClick();
    void VerifyMenuItemClick();
    void UpdateListMenuItemClick();
    void CompareClipboardMenuItemClick();
    // The list (a path) updated, what was found in the summary line.
    void UpdateListFile(const QString& fileName);
    // Ctrl+C: the selected rows as tab-separated text, the captions first.
    void CopySelectedResults();

    // The summary line; it is the window's accessible description too.
    void ShowSummary(const QString& text);
    // After a comparison: the verdict (in a colour that reads as success when all is well), then
    // the totals.
    // `notes` (ListNotesText) follow the totals.
    void ShowCompareSummary(const TCheckTotals& totals, const QString& notes = {});
    QString SummaryText() const;
    // After rows were added from a list file (its name) or pasted text.
    void ShowLoadSummary(qsizetype rows, const QString& source, const QString& notes = {});

    // Test hook: after every compared row (with the number done), before the message pump runs.
    std::function<void(qsizetype done)> CompareRowHook;

signals:
    // The window was shown or hidden, in whatever way.
    void VisibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateList();
    void CreateButtonStrip();
    void CreatePopupMenu();
    // The comparison (HashListCompare.cpp), with the main list in value order, ascending or not.
    void CompareRowsIn(TProgressRowLoop& loop, const std::vector<qsizetype>& rows,
        const TVerificationFindings* findings, bool ascending);
    TListCells SortCells() const;
    // The lines of the results file: every row in display order, then the main-list files with
    // a value that no row holds.
    std::vector<TResultsLine> ResultsLines() const;

    TMainListAccess* mainList_ = nullptr;
    TGetHashValProcessingForm* progressForm_ = nullptr;
    QWidget* pasteWindow_ = nullptr;
    TSortState hashSortKey;
};
