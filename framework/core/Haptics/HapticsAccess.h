#pragma once
// The haptics access object: forwards to the haptics manager, a component that the world owns.
// Once the manager's object is gone the queries read false and the commands do nothing (a
// burst's onComplete is still called, so that a caller waiting for it goes on).

#include "framework/core/Haptics/HapticsManager.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>

namespace MWCore
{

class HapticsAccess
{
public:
    using HapticType = MWHaptics::Haptics::HapticsManager::HapticType;

    explicit HapticsAccess(MWHaptics::Haptics::HapticsManager* hapticsManager)
        : m_hapticsManager(hapticsManager)
    {
    }

    void Trigger(HapticType hapticType);
    void TriggerBurst(int32_t hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                      bool useRealTime, std::function<void()> onComplete = {});
    bool GetSupported() const;
    bool GetEnabled() const;
    void SetEnabled(bool enabled);

    MWHaptics::Haptics::HapticsManager* Manager() const { return m_hapticsManager.Get(); }

private:
    Engine::Ref<MWHaptics::Haptics::HapticsManager> m_hapticsManager;
};

} // namespace MWCore
