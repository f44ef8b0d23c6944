/*
 * Saves each signal's previous action at its HANDLED index, from which the destructor restores it.
 */
#include "app/StopSignals.h"

namespace Squad
{

StopSignals::StopSignals()
{
    // Cleared before the handlers go in, so a signal during set-up is kept.
    s_received = 0;
    struct sigaction action = {};
    action.sa_handler = &StopSignals::OnSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < HANDLED.size(); ++i)
        sigaction(HANDLED[i], &action, &m_previous[i]);
}

StopSignals::~StopSignals()
{
    for (size_t i = 0; i < HANDLED.size(); ++i)
        sigaction(HANDLED[i], &m_previous[i], nullptr);
}

void StopSignals::OnSignal(int signal)
{
    s_received = signal;
}

} // namespace Squad
