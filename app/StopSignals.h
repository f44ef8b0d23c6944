#pragma once
// Turns the signals that ask a program to stop (SIGINT from Ctrl+C, SIGTERM from a service
// manager or `kill`, SIGHUP from a closed terminal or session) into a flag that the main loop
// reads, so that the loop ends and the shutdown still saves. The handlers are installed while
// an instance lives; the previous ones come back when it goes.

#include <array>
#include <csignal>

namespace Squad
{

class StopSignals
{
public:
    static constexpr std::array<int, 3> HANDLED = {SIGINT, SIGTERM, SIGHUP};

    // Forgets any signal received before.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The last stop signal received while an instance lived, or 0.
    static int Received() { return s_received; }

private:
    static void OnSignal(int signal);

    static inline volatile std::sig_atomic_t s_received = 0;
    std::array<struct sigaction, HANDLED.size()> m_previous{};
};

} // namespace Squad
