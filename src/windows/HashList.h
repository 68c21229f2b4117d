#pragma once

#include "lists/ColumnSort.h"
#include "lists/HashListModel.h"
#include "lists/ValueSearch.h"
#include "platform/widgets/ListView.h"

#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QPushButton;
class TAddHashValueForm;
class TGetHashValProcessingForm;
class TProgressRowLoop;
class TMainForm;

// The digest list window: the expected values from loaded lists and pasted text, and the
// comparison that writes beside each selected value the main-list file that has it.
class THashListForm : public QWidget
{
    Q_OBJECT

public:
    explicit THashListForm(QWidget* parent = nullptr);

    // The windows it works with, created at start-up.
    void SetMainForm(TMainForm* form) { mainForm_ = form; }
    void SetProgressForm(TGetHashValProcessingForm* form) { progressForm_ = form; }
    void SetAddHashValueForm(TAddHashValueForm* form) { addHashValueForm_ = form; }

    TListView* HashListView;
    THashListModel* hashList;
    QWidget* Panel1;
    QPushButton* AddHashValueButton;
    QPushButton* CompareBitBtn;
    QPushButton* SelectAllButton;
    QPushButton* DeleteSelectItemsButton;
    QPushButton* AllClearButton;
    QPushButton* CloseBitBtn;
    QMenu* PopupMenu1;
    QAction* N1;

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
    void SelectAllButtonClick();
    void DeleteSelectItemsButtonClick();
    void AllClearButtonClick();
    void CloseBitBtnClick();
    void N1Click();

    // The file-name cell of a main-list row whose value equals `value` (Shift-JIS bytes) without
    // regard to letter case, or the empty text.
    QString FindRowByValue(QByteArrayView value) const;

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
    void CompareSelectedRows(TProgressRowLoop& loop);
    TListCells SortCells() const;
    void IndexMainValues();

    TMainForm* mainForm_ = nullptr;
    TGetHashValProcessingForm* progressForm_ = nullptr;
    TAddHashValueForm* addHashValueForm_ = nullptr;
    TSortState hashSortKey;
    // During a comparison over a main list of hexadecimal values: their index for the search.
    std::optional<THexValueIndex> mainIndex_;
};
