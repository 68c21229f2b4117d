#pragma once

#include "platform/widgets/Dialogs.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>

// The program's application object: its title, the dialogs every window uses, the guard around
// commands, the throttled message pump and termination. It lives beside Qt's QApplication, which
// must exist before it is first used.
class TApplication : public QObject
{
    Q_OBJECT

public:
    TApplication();
    ~TApplication() override;

    // The title of the plain message boxes and the error display.
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title);

    TDialogs& Dialogs() const { return *dialogs_; }
    // Replaces the dialogs (tests install a scripted double); nullptr restores the real ones.
    void SetDialogs(TDialogs* dialogs);

    // Runs one command. An exception that escapes it is shown by the error display and goes no
    // further, so none ever crosses Qt's event loop. False when the command failed.
    bool Guard(const std::function<void()>& command);
    void ShowException(std::exception_ptr error);

    // Lets pending window messages run, at most about every 15 ms: a call sooner than that after
    // the last pass returns at once, so loops may call it once per item at no noticeable cost.
    void ProcessMessages();
    // Makes the next ProcessMessages pass at once, whatever the time since the last one.
    void ResetMessagePump() { lastPump_ = {}; }

    // Ends the message loop; no window's close handler runs.
    void Terminate();

    static constexpr std::chrono::milliseconds PumpInterval {15};

private:
    QString title_;
    std::unique_ptr<TQtDialogs> qtDialogs_;
    TDialogs* dialogs_;
    static std::chrono::nanoseconds CoarseNow();
    // When the last pump pass ended; zero makes the next pass run at once.
    std::chrono::nanoseconds lastPump_ {};
};

// The one application object, made on first use.
TApplication& Application();

// The text the error display shows for a message: a full stop is appended when the last
// character sorts after ".".
QString ErrorDisplayText(const QString& message);
