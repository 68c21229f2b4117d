#pragma once

#include "platform/widgets/Dialogs.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>

class TApplication;
// The one application object, made on first use.
TApplication& Application();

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

    TDialogs& Dialogs() const
    {
        Q_ASSERT(dialogs_ != nullptr);
        return *dialogs_;
    }
    // The dialogs on screen (TQtDialogs), which the program's start installs before any window
    // is made; they must outlive every use.
    void SetScreenDialogs(TDialogs* dialogs);
    // Replaces the dialogs (tests install a scripted double); nullptr restores those on screen.
    void SetDialogs(TDialogs* dialogs);

    // Runs one command. An exception that escapes it is shown by the error display and goes no
    // further, so none ever crosses Qt's event loop. False when the command failed.
    bool Guard(const std::function<void()>& command);
    void ShowException(std::exception_ptr error);
    // The message of an error as the error display gives it, without the display's full stop.
    static QString ExceptionMessage(std::exception_ptr error);

    // Lets pending window messages run, at most about every 15 ms: a call sooner than that after
    // the last pass returns at once, so loops may call it once per item at no noticeable cost.
    void ProcessMessages();
    // True when no loop of the program's work is on the stack: no ProcessMessages pass and no
    // modal box's own event loop runs now, only the program's main loop (or none).
    bool AtTopLevel() const { return pumpDepth_ == 0 && boxesShown_ == 0; }
    // Whether a modal box's own event loop runs now.
    bool BoxShown() const { return boxesShown_ > 0; }

    // Counts a modal box's own event loop for its lifetime (the dialogs on screen hold one).
    class TBoxLoop
    {
    public:
        TBoxLoop() { ++Application().boxesShown_; }
        ~TBoxLoop() { --Application().boxesShown_; }
        TBoxLoop(const TBoxLoop&) = delete;
        TBoxLoop& operator=(const TBoxLoop&) = delete;
    };
    // From now on no box waits for an answer, as when the program ends on a signal and nobody may
    // be there to give one: the box whose loop runs now is closed as its Escape would close it,
    // and a box shown later closes at once, cancelled. ResumeBoxes undoes it (tests).
    void EndBoxes();
    void ResumeBoxes() { boxesEnded_ = false; }
    bool BoxesEnded() const { return boxesEnded_; }

    // Makes the next ProcessMessages pass at once, whatever the time since the last one.
    void ResetMessagePump() { lastPump_ = {}; }

    // Ends the message loop; no window's close handler runs.
    void Terminate();

    static constexpr std::chrono::milliseconds PumpInterval {15};

private:
    QString title_;
    TDialogs* screenDialogs_ = nullptr;
    TDialogs* dialogs_ = nullptr;
    static std::chrono::nanoseconds CoarseNow();
    // When the last pump pass ended; zero makes the next pass run at once.
    std::chrono::nanoseconds lastPump_ {};
    // The ProcessMessages passes and the boxes' loops running now, one inside another.
    int pumpDepth_ = 0;
    int boxesShown_ = 0;
    bool boxesEnded_ = false;
};

// The text the error display shows for a message: a full stop is appended when the last
// character sorts after ".".
QString ErrorDisplayText(const QString& message);
