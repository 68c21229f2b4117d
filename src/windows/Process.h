#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The adding window: a small box with the label "追加中" that blinks while dropped files are added.
class TProcessingForm : public QWidget
{
    Q_OBJECT

public:
    explicit TProcessingForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QTimer* Timer1;

    void Timer1Timer();

    static constexpr int BlinkMilliseconds = 500;
    static constexpr QSize ClientSize {104, 39};
    // The frame's top-left corner on the screen, wherever the main window is.
    static constexpr QPoint DesignedPosition {395, 131};

protected:
    void closeEvent(QCloseEvent* event) override;
};
