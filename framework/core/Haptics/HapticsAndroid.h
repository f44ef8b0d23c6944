#pragma once
// Vibration on Android: a key-press feedback on the engine's player view, the same pulse for
// every type. The device counts as able to vibrate when it has at least 1024 MB of memory
// (smaller devices skip every pulse). The view comes through a small bridge, so that the class
// holds no platform handle of its own.

#include "framework/core/Haptics/HapticsBase.h"

#include <cstdint>

class HapticsAndroid : public HapticsBase
{
public:
    // The Android player view's haptic-feedback call.
    class IPlayerView
    {
    public:
        virtual ~IPlayerView() = default;
        virtual bool PerformHapticFeedback(int32_t feedbackConstant) = 0;
    };

    // HapticFeedbackConstants.VIRTUAL_KEY of the Android view API.
    static constexpr int32_t VIRTUAL_KEY = 1;
    static constexpr int64_t MIN_SUPPORTED_MEMORY_MB = 1024;

    // The view (which must outlive this; null: no pulse) and the device's memory, both read
    // once, as at construction on the device.
    HapticsAndroid(IPlayerView* playerView, int64_t systemMemoryMb)
        : m_playerView(playerView), m_systemMemoryMb(systemMemoryMb)
    {
    }

    bool IsSupported() override { return m_systemMemoryMb >= MIN_SUPPORTED_MEMORY_MB; }
    void Trigger(int32_t) override
    {
        if (m_playerView)
            m_playerView->PerformHapticFeedback(HapticFeedbackConstantsKey);
    }

    const int32_t HapticFeedbackConstantsKey = VIRTUAL_KEY;

private:
    IPlayerView* m_playerView;
    int64_t m_systemMemoryMb;
};
