#pragma once

#include "platform/widgets/WindowGuards.h"

#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of the digest run and the comparison: a counter, a bar from 0 to 100 and
// the "中止" button, whose enabled state is the go-on flag of the running loop.
class TGetHashValProcessingForm : public QWidget
{
    Q_OBJECT

public:
    explicit TGetHashValProcessingForm(QWidget* parent = nullptr);

    QProgressBar* calcProgressBar;
    QLabel* ProcessingLabel;
    QPushButton* CancelButton;

    void CancelButtonClick();
    bool GoOn() const;

    // Places the window's outer frame in the middle of the outer frame of `window`.
    void CentreOn(QWidget& window);
    // "i/total" in the counter label.
    void ShowCounter(qsizetype current, qsizetype total);
    // The bar at done / total, painted at the next pass of the message pump.
    void ShowProgress(qsizetype done, qsizetype total);

    // i * 100 / total rounded to the nearest integer, halves to the even neighbour.
    static int ProgressPercent(qsizetype done, qsizetype total);

    static constexpr QSize ClientSize {204, 61};
    static constexpr int CounterLeft = 32;
    // Between the counter's text and the Cancel button.
    static constexpr int CounterGap = 4;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void PlaceCounter();
};

// Shows the progress window over the work of `window` (a digest run, a comparison) and disables
// `window`; on every way out puts them back: the bar hidden, `list` enabled, the progress window
// closed with its Cancel button enabled again, and `window` enabled with the focus.
class TProgressShown
{
public:
    TProgressShown(TGetHashValProcessingForm& progress, QWidget& window, QWidget& list);
    ~TProgressShown();
    TProgressShown(const TProgressShown&) = delete;
    TProgressShown& operator=(const TProgressShown&) = delete;

private:
    TGetHashValProcessingForm& progress_;
    QWidget& list_;
    std::optional<TDisabledWindow> windowDisabled_;
};
