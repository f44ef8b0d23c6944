#pragma once
// Vibration on the desktop: there is no motor, so a pulse is written to the log at debug level
// (where a developer can watch the pulses a session would give). Always supported, so that the
// player's switch and every path that leads to a pulse work as on a phone.

#include "framework/core/Haptics/HapticsBase.h"

#include <cstdint>

class HapticsDesktop : public HapticsBase
{
public:
    bool IsSupported() override { return true; }
    void Trigger(int32_t type) override;

    // Pulses given so far.
    int64_t PulseCount() const { return m_pulseCount; }

private:
    int64_t m_pulseCount = 0;
};
