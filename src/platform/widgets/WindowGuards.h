#pragma once

#include <QPointer>
#include <QWidget>

// Shows a window modal to the whole application, in front and active; returns at once.
inline void ShowModalToApplication(QWidget& window)
{
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    window.raise();
    window.activateWindow();
}

// Disables a window for the lifetime of the guard and enables it again on every way out, active,
// with the keyboard focus back on the control that had it, so keys work again without a click.
class TDisabledWindow
{
public:
    explicit TDisabledWindow(QWidget& window)
        : window_(window)
        , focus_(window.focusWidget())
    {
        window_.setEnabled(false);
    }
    ~TDisabledWindow()
    {
        window_.setEnabled(true);
        window_.activateWindow();
        if (focus_ != nullptr && focus_->isEnabled())
            focus_->setFocus();
        else
            window_.setFocus();
    }
    TDisabledWindow(const TDisabledWindow&) = delete;
    TDisabledWindow& operator=(const TDisabledWindow&) = delete;

private:
    QWidget& window_;
    QPointer<QWidget> focus_;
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
