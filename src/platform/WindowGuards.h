#pragma once

#include <QWidget>

// Disables a window for the lifetime of the guard and enables it again on every way out.
class TDisabledWindow
{
public:
    explicit TDisabledWindow(QWidget& window)
        : window_(window)
    {
        window_.setEnabled(false);
    }
    ~TDisabledWindow() { window_.setEnabled(true); }
    TDisabledWindow(const TDisabledWindow&) = delete;
    TDisabledWindow& operator=(const TDisabledWindow&) = delete;

private:
    QWidget& window_;
};

// Shows a modeless window for the lifetime of the guard and closes it again on every way out.
class TShownWindow
{
public:
    explicit TShownWindow(QWidget& window)
        : window_(window)
    {
        window_.show();
    }
    ~TShownWindow() { window_.hide(); }
    TShownWindow(const TShownWindow&) = delete;
    TShownWindow& operator=(const TShownWindow&) = delete;

private:
    QWidget& window_;
};
