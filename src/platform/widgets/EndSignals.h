#pragma once

#include <QObject>
#include <csignal>
#include <iterator>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (the session ending, Ctrl+C in the terminal, the terminal closing)
// delivered as a Qt signal on the user-interface thread, so that the program can end as a close
// would instead of dying at once. The handler only writes the signal's number to a pipe (safe in
// a signal handler, from any thread); system calls it interrupts are restarted, so a save going on
// is finished first. A signal the program was started with ignored (nohup) stays ignored. One
// instance at a time; its end puts the former handlers back.
class TEndSignals : public QObject
{
    Q_OBJECT

public:
    explicit TEndSignals(QObject* parent = nullptr);
    ~TEndSignals() override;
    TEndSignals(const TEndSignals&) = delete;
    TEndSignals& operator=(const TEndSignals&) = delete;

    // The first signal received, 0 while none was.
    int FirstReceived() const { return first_; }

signals:
    // Emitted for every signal received, in the order they came.
    void Received(int signalNumber);

private:
    void ReadSignals();

    static constexpr int Handled[] = {SIGTERM, SIGINT, SIGHUP};
    struct sigaction former_[std::size(Handled)] {};
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    int first_ = 0;
};

// Ends the process by the signal with its default action, so that whoever started the program
// sees it ended by that signal (a shell stops a script on Ctrl+C only so). Returns 128 + the
// signal's number where the signal cannot end it.
int EndBySignal(int signalNumber);
