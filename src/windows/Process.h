#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The adding window, shown while dropped files and folders are added: a small box with the label
// "追加中" that blinks. While a drop lists files and folders it offers "中止" under the label
// (Escape presses it), which ends the listing; the rows listed so far stay. A list being loaded
// offers it too: there 中止 ends the load with nothing added.
class TProcessingForm : public QWidget
{
    Q_OBJECT

public:
    explicit TProcessingForm(QWidget* parent = nullptr);

    QLabel* Label1; // "追加中", which blinks
    QTimer* Timer1; // the blink: every BlinkMilliseconds
    QPushButton* CancelButton;

    void Timer1Timer(); // shows or hides Label1
    void CancelButtonClick();
    // Whether a listing shown now may go on: false once 中止 was pressed.
    bool GoOn() const;
    // Whether the window is shown for a listing, with 中止.
    bool OffersCancel() const { return offersCancel_; }

    // Shows the window with 中止 for the lifetime of the guard, for a drop's listing.
    class TListingShown
    {
    public:
        explicit TListingShown(TProcessingForm& form);
        ~TListingShown();
        TListingShown(const TListingShown&) = delete;
        TListingShown& operator=(const TListingShown&) = delete;

    private:
        TProcessingForm& form_;
    };

    static constexpr int BlinkMilliseconds = 500;
    static constexpr QSize ClientSize {104, 39};
    // With 中止 under the label.
    static constexpr QSize ListingClientSize {104, 72};
    // The frame's top-left corner on the screen, wherever the main window is.
    static constexpr QPoint DesignedPosition {395, 131};

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OfferCancel(bool offered);

    bool offersCancel_ = false;
};
