#pragma once

#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class THashListForm;
class TMainForm;
class TProcessingForm;

// The paste window: any text typed or pasted, whose digest values are added to the digest list
// window. Opened modally from there; it stays open after adding.
class TAddHashValueForm : public QWidget
{
    Q_OBJECT

public:
    explicit TAddHashValueForm(QWidget* parent = nullptr);

    // The windows it works with, created at start-up: the parser's owner, the list it adds to and
    // the adding window.
    void SetMainForm(TMainForm* form) { mainForm_ = form; }
    void SetHashListForm(THashListForm* form) { hashListForm_ = form; }
    void SetAddingForm(TProcessingForm* form) { addingForm_ = form; }

    QPlainTextEdit* AddHashValueMemo;
    QWidget* Panel1; // the button strip under the text box
    QPushButton* ClearBitBtn;
    QPushButton* AddBitBtn;
    QPushButton* CloseBitBtn;

    static constexpr QRect DesignedGeometry {735, 445, 506, 253};
    static constexpr QSize MinimumOuterSize {400, 200};

    // Shows the window modal to the whole application; returns at once.
    void ShowModal();

    void FormShow();
    void AddHashValueMemoChange();
    void ClearBitBtnClick();
    void AddBitBtnClick();
    void CloseBitBtnClick();

    // Test hook: after every added row, before the message pump runs.
    std::function<void()> AddedRowHook;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateButtonStrip();

    TMainForm* mainForm_ = nullptr;
    THashListForm* hashListForm_ = nullptr;
    TProcessingForm* addingForm_ = nullptr;
};
