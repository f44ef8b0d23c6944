/*
 * Forwards each call to the haptics manager, looked up anew through the stored reference, so that
 * a manager destroyed between calls is noticed instead of used. The last function creates this
 * object in its Atrium slot.
 */
#include "framework/core/Haptics/HapticsAccess.h"

#include "framework/core/Atrium/Atrium.h"

#include <memory>
#include <utility>

namespace MWCore
{

void HapticsAccess::Trigger(HapticType hapticType)
{
    if (auto* manager = m_hapticsManager.Get())
        manager->Trigger(hapticType);
}

void HapticsAccess::TriggerBurst(int32_t hapticBurstAmount, float timeBetweenHapticsBurst,
                                 HapticType hapticType, bool useRealTime, std::function<void()> onComplete)
{
    // The routine handle is dropped, so callers get no way to stop a burst from here. Without a
    // manager, onComplete runs before this returns.
    if (auto* manager = m_hapticsManager.Get())
        manager->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime,
                              std::move(onComplete));
    else if (onComplete)
        onComplete();
}

bool HapticsAccess::GetSupported() const
{
    const auto* manager = m_hapticsManager.Get();
    return manager && manager->Supported();
}

bool HapticsAccess::GetEnabled() const
{
    const auto* manager = m_hapticsManager.Get();
    return manager && manager->Enabled();
}

void HapticsAccess::SetEnabled(bool enabled)
{
    if (auto* manager = m_hapticsManager.Get())
        manager->SetHapticsEnable(enabled);
}

void Atrium::InitialiseHapticsAtrium(MWHaptics::Haptics::HapticsManager* hapticsManager)
{
    // A refused call leaves the present access object in place.
    if (IsFree(m_hapticsAccess.get(), "haptics"))
        m_hapticsAccess = std::make_shared<HapticsAccess>(hapticsManager);
}

} // namespace MWCore
