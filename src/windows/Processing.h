#pragma once

#include "platform/text/ByteProgress.h"
#include "platform/text/ListModel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/WindowGuards.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of the digest run and the comparison: a counter, a bar from 0 to 100 and
// the "中止" button, whose enabled state is the go-on flag of the running loop; while a run reads
// a large file, a line under them tells the bytes read, the speed and the time left. A tool window
// of the window that started the work, so that it stays above it.
class TGetHashValProcessingForm : public QWidget
{
    Q_OBJECT

public:
    explicit TGetHashValProcessingForm(QWidget* parent = nullptr);

    QProgressBar* calcProgressBar;
    QLabel* ProcessingLabel;
    QPushButton* CancelButton;
    // The bytes line under the counter, shown only while a large file is read.
    QLabel* ByteProgressLabel;

    void CancelButtonClick();
    bool GoOn() const;

    // Places the window's outer frame in the middle of the outer frame of `window`.
    void CentreOn(QWidget& window);
    // "i/total" in the counter label.
    void ShowCounter(qsizetype current, qsizetype total);
    // The bar at done / total, painted at the next pass of the message pump.
    void ShowProgress(qsizetype done, qsizetype total);
    // The bytes line with this progress; the window grows by the line (and wider when its text
    // needs it) the first time.
    void ShowByteProgress(const TByteProgress& progress);
    // The window as designed again, without the bytes line.
    void HideByteProgress();
    // Shows the window (without activating its owner) above `owner`, whose tool window it is
    // while shown.
    void ShowAbove(QWidget& owner);

    // i * 100 / total rounded to the nearest integer, halves to the even neighbour.
    static int ProgressPercent(qsizetype done, qsizetype total);

    static constexpr QSize ClientSize {204, 61};
    // The height the bytes line adds below the counter.
    static constexpr int ByteLineHeight = 18;
    static constexpr int CounterLeft = 32;
    // Between the counter's text and the Cancel button.
    static constexpr int CounterGap = 4;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PlaceCounter();
};

// A loop over rows on the user-interface thread with the progress window: the digest run, the
// comparison and the verification. While it lives, the progress window is shown centred on
// `centre` with its bar at 0, `window` is disabled, and `list` is disabled with its repaints
// suspended and its model's change notices batched to the passes of the message pump. Run gives
// each row the counter, the work, the bar, the row hook and a pump pass; 中止 ends it before the
// next row. Every window is put back on every way out, an exception from the work included: the
// bar hidden, `list` enabled, the progress window closed with 中止 enabled again, and `window`
// enabled with the focus.
class TProgressRowLoop
{
public:
    TProgressRowLoop(TGetHashValProcessingForm& progress, QWidget& window, TListView& list,
        TListModel& model, QWidget& centre);
    ~TProgressRowLoop();
    TProgressRowLoop(const TProgressRowLoop&) = delete;
    TProgressRowLoop& operator=(const TProgressRowLoop&) = delete;

    // The work of row i (0 ≤ i < total); false when it was cancelled while it waited.
    using TRowWork = std::function<bool(qsizetype i)>;
    // Called after each row with the number of rows done, before the pump pass (a test hook).
    using TRowHook = std::function<void(qsizetype done)>;
    // The number of rows done.
    qsizetype Run(qsizetype total, const TRowWork& work, const TRowHook& rowHook);

private:
    TGetHashValProcessingForm& progress_;
    QWidget& list_;
    std::optional<TDisabledWindow> windowDisabled_;
    std::optional<TRepaintSuspension> frozen_;
    std::optional<TListModel::TUpdateBatch> announced_;
};
