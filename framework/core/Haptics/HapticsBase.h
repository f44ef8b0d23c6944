#pragma once
// The device's vibration, as the haptics manager sees it: whether the device can vibrate, and
// one pulse. Each platform gives its own; the type of pulse is passed on for backends that can
// tell pulses apart.

#include <cstdint>

class HapticsBase
{
public:
    virtual ~HapticsBase() = default;

    virtual bool IsSupported() = 0;
    virtual void Trigger(int32_t type) = 0;
};
