/*
 * Carries signals out of the handler through a pipe: WriteSignalNumber puts in one byte, the
 * notifier wakes ReadSignals from the event loop, and that emits Received. The constructor opens
 * the pipe before installing handlers, and the destructor restores the former ones before closing
 * it.
 */
#include "EndSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The write end of the instance's pipe, for the handler.
volatile std::sig_atomic_t writeEnd = -1;

void WriteSignalNumber(int signalNumber)
{
    // write may change errno, which the interrupted code could be about to read.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe drops the number: the program is told of it by those already in the pipe.
    [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TEndSignals::TEndSignals(QObject* parent)
    : QObject(parent)
{
    Q_ASSERT(writeEnd == -1);
    // Non-blocking keeps the handler from hanging on a full pipe and ends the loop in ReadSignals
    // once it is empty.
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TEndSignals::ReadSignals);
    struct sigaction action
    {
    };
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(Handled); ++i) {
        sigaction(Handled[i], nullptr, &former_[i]);
        // A null action only queries, so an ignored signal is left untouched.
        if (former_[i].sa_handler != SIG_IGN)
            sigaction(Handled[i], &action, nullptr);
    }
}

TEndSignals::~TEndSignals()
{
    if (pipe_[1] < 0)
        return;
    for (std::size_t i = 0; i < std::size(Handled); ++i)
        sigaction(Handled[i], &former_[i], nullptr);
    writeEnd = -1;
    delete notifier_;
    close(pipe_[0]);
    close(pipe_[1]);
}

void TEndSignals::ReadSignals()
{
    unsigned char byte = 0;
    while (read(pipe_[0], &byte, 1) == 1) {
        if (first_ == 0)
            first_ = byte;
        emit Received(byte);
    }
}

int EndBySignal(int signalNumber)
{
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
    // Reached when raise returns, as with a blocked signal: SIGTERM (15) gives 143.
    return 128 + signalNumber;
}
