#include "Application.h"

#include "platform/base/Exception.h"
#include "platform/text/PumpPasses.h"
#include "platform/widgets/FontSubstitutions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <ctime>

TApplication::TApplication()
    : title_(QStringLiteral("Orvex"))
{
    RegisterJapaneseFontSubstitutions();
}

TApplication::~TApplication() = default;

void TApplication::SetTitle(const QString& title)
{
    // Not Qt's application display name: once that is set, Qt's X11 backend appends it to every
    // window title that does not already end in it, and titles must be exactly the captions.
    title_ = title;
}

void TApplication::SetScreenDialogs(TDialogs* dialogs)
{
    if (dialogs_ == screenDialogs_)
        dialogs_ = dialogs;
    screenDialogs_ = dialogs;
}

void TApplication::SetDialogs(TDialogs* dialogs)
{
    dialogs_ = dialogs != nullptr ? dialogs : screenDialogs_;
}

bool TApplication::Guard(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

void TApplication::ShowException(std::exception_ptr error)
{
    dialogs_->ShowError(title_, ErrorDisplayText(ExceptionMessage(error)));
}

QString TApplication::ExceptionMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return QString::fromStdString(e.Message());
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

std::chrono::nanoseconds TApplication::CoarseNow()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void TApplication::ProcessMessages()
{
    // Loops call this once per item, so the time is read from the kernel's coarse clock, which
    // costs a few nanoseconds; its few milliseconds of resolution are fine against 15.
    const auto now = CoarseNow();
    if (now - lastPump_ < PumpInterval)
        return;
    PumpPasses().AnnounceNextPass();
    ++pumpDepth_;
    QCoreApplication::processEvents();
    --pumpDepth_;
    lastPump_ = CoarseNow();
}

void TApplication::EndBoxes()
{
    boxesEnded_ = true;
    if (!BoxShown())
        return;
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        box->reject();
}

void TApplication::Terminate()
{
    // exit(), unlike quit(), does not ask the windows to close first.
    QCoreApplication::exit(0);
}

TApplication& Application()
{
    static TApplication* application = [] {
        auto* created = new TApplication;
        // Destroyed with Qt's application object, while Qt is still there.
        QObject::connect(
            QCoreApplication::instance(), &QObject::destroyed, [created] { delete created; });
        return created;
    }();
    return *application;
}

QString ErrorDisplayText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}
