// Termination signals delivered on the user-interface thread, and left alone where ignored.
#include "platform/widgets/EndSignals.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

bool HandlerIs(int signalNumber, void (*handler)(int))
{
    struct sigaction current
    {
    };
    // With a null new action, sigaction only reports the current one and changes nothing.
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler == handler;
}

} // namespace

TEST(EndSignals, EachSignalArrivesInOrderAndTheFormerHandlersComeBack)
{
    std::vector<int> received;
    {
        TEndSignals endSignals;
        QObject::connect(&endSignals, &TEndSignals::Received,
            [&](int signalNumber) { received.push_back(signalNumber); });
        EXPECT_EQ(endSignals.FirstReceived(), 0);
        // The signals are raised before the event loop runs again; the wait below runs it so that
        // Received can be delivered.
        for (int signalNumber : {SIGHUP, SIGTERM, SIGINT})
            ASSERT_EQ(raise(signalNumber), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 3; }, 5000));
        EXPECT_EQ(received, (std::vector<int> {SIGHUP, SIGTERM, SIGINT}));
        // Stays at the first signal although two more followed.
        EXPECT_EQ(endSignals.FirstReceived(), SIGHUP);
    }
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        EXPECT_TRUE(HandlerIs(signalNumber, SIG_DFL)) << signalNumber;
}

TEST(EndSignals, ASignalIgnoredAtTheStartStaysIgnored)
{
    // Must come before the object is built, which then leaves SIGHUP alone but still takes over
    // SIGTERM.
    std::signal(SIGHUP, SIG_IGN);
    {
        const TEndSignals endSignals;
        EXPECT_TRUE(HandlerIs(SIGHUP, SIG_IGN));
        EXPECT_FALSE(HandlerIs(SIGTERM, SIG_DFL));
    }
    EXPECT_TRUE(HandlerIs(SIGHUP, SIG_IGN));
    // Signal handling belongs to the whole process, so the default is put back for later tests.
    std::signal(SIGHUP, SIG_DFL);
}
