#pragma once
// The vibration service: the player's switch (saved), whether the device can vibrate, single
// pulses and bursts at random gaps, and a selection pulse for every pressed button. It lives on
// its own object, kept across scene loads, made by the core's start-up.

#include "framework/core/Haptics/HapticsBase.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace MWHaptics::Haptics
{

class HapticsManager : public Engine::Behaviour
{
public:
    enum class HapticType : int32_t
    {
        SELECTION = 0,
        LIGHT = 1,
        MEDIUM = 2,
        HEAVY = 3,
        NOTIFICATION = 4,
        SUCCESS = 5,
        WARNING = 6,
        FAIL = 7,
    };

    static constexpr std::string_view HAPTIC_ENABLED_KEY = "haptic_enabled";
    // A pressed button with this tag gives no selection pulse.
    static constexpr std::string_view DONT_TRIGGER_HAPTIC_TAG = "DontTriggerHaptic";
    static constexpr std::string_view SYSTEM_NAME = "Haptics";

    // Takes the platform's implementation (null: the desktop one), asks it whether the device
    // can vibrate, and reads the switch from the saved values (on by default).
    void Initialise(std::unique_ptr<HapticsBase> haptics = nullptr);

    bool Enabled() const { return m_hapticsEnabled; }
    bool Supported() const { return m_supported; }
    // Sets and saves the switch (it reaches the disk at the next save) and reports the change.
    void SetHapticsEnable(bool enableHaptics);

    // One pulse, when there is an implementation, the device supports it and the switch is on.
    void Trigger(HapticType type);
    // hapticBurstAmount pulses, each followed by a wait of timeBetweenHapticsBurst x r seconds
    // (r drawn anew in [0, 1)), in real time or game time; then onComplete. An amount of 0 or
    // less calls onComplete at once. The burst ends with this object.
    Engine::RoutineHandle TriggerBurst(int32_t hapticBurstAmount, float timeBetweenHapticsBurst,
                                       HapticType hapticType, bool useRealTime,
                                       std::function<void()> onComplete = {});

    HapticsBase* Implementation() const { return m_haptics.get(); }

protected:
    void Update() override;

private:
    Engine::Routine Burst(int32_t amount, float spacing, HapticType type, bool useRealTime,
                          std::function<void()> onComplete);

    std::unique_ptr<HapticsBase> m_haptics;
    bool m_supported = false;
    bool m_hapticsEnabled = true;
};

} // namespace MWHaptics::Haptics
