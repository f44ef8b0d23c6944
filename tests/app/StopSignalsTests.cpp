#include "app/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>

using Squad::StopSignals;

namespace
{
// Ctrl+C, `kill` or a service manager, a closed terminal or session.
constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t g_earlierHandlerSaw = 0;

void EarlierHandler(int signal)
{
    g_earlierHandlerSaw = signal;
}
} // namespace

TEST(StopSignalsTest, EachStopSignalIsCaughtAndTheEarlierHandlerComesBack)
{
    for (int signal : STOP_SIGNALS)
    {
        SCOPED_TRACE(signal);
        std::signal(signal, EarlierHandler);
        g_earlierHandlerSaw = 0;
        {
            StopSignals stopSignals;
            EXPECT_EQ(StopSignals::Received(), 0);
            std::raise(signal); // without a handler of ours this would end the test program
            EXPECT_EQ(StopSignals::Received(), signal);
            EXPECT_EQ(g_earlierHandlerSaw, 0);
        }
        std::raise(signal);
        EXPECT_EQ(g_earlierHandlerSaw, signal);
        std::signal(signal, SIG_DFL);
    }
}

TEST(StopSignalsTest, ANewInstanceForgetsAnEarlierSignal)
{
    {
        StopSignals first;
        std::raise(SIGTERM);
        ASSERT_EQ(StopSignals::Received(), SIGTERM);
    }
    StopSignals second;
    EXPECT_EQ(StopSignals::Received(), 0);
}
