/*
 * Decides when the device is asked to vibrate. Initialise fills the implementation, the support
 * flag and the switch; until it has run, Trigger does nothing because there is no implementation.
 * A burst runs as a routine that calls Trigger for each pulse, so turning the switch off midway
 * silences the rest while the timing goes on. Update turns button presses into selection pulses
 * through the shared access object.
 */
#include "framework/core/Haptics/HapticsManager.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/PlayerInteractionSchema.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Haptics/HapticsAccess.h"
#include "framework/core/Haptics/HapticsDesktop.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiEventSystem.h"

#include <cmath>
#include <string>
#include <utility>

namespace MWHaptics::Haptics
{

void HapticsManager::Initialise(std::unique_ptr<HapticsBase> haptics)
{
    m_haptics = haptics ? std::move(haptics) : std::make_unique<HapticsDesktop>();
    m_supported = m_haptics->IsSupported();
    const MWCore::CoreAccess* core = MWCore::Atrium::Core();
    // Set directly rather than through SetHapticsEnable, so that loading the saved value is
    // neither written back nor reported as a change. Without a core the switch starts on.
    m_hapticsEnabled = core ? core->GetBool(HAPTIC_ENABLED_KEY, true) : true;
}

void HapticsManager::SetHapticsEnable(bool enableHaptics)
{
    m_hapticsEnabled = enableHaptics;
    if (MWCore::CoreAccess* core = MWCore::Atrium::Core())
        core->SetBool(HAPTIC_ENABLED_KEY, enableHaptics);
    if (MWCore::AnalyticsAccess* analytics = MWCore::Atrium::Analytics())
        analytics->AddEvent(MWAnalytics::Analytics::PlayerInteractionSchema(
            std::string(SYSTEM_NAME),
            MWAnalytics::Analytics::PlayerInteractionSchema::InteractionAction::TOGGLED, enableHaptics));
}

void HapticsManager::Trigger(HapticType type)
{
    if (m_haptics && m_supported && m_hapticsEnabled)
        m_haptics->Trigger(static_cast<int32_t>(type));
}

Engine::RoutineHandle HapticsManager::TriggerBurst(int32_t hapticBurstAmount, float timeBetweenHapticsBurst,
                                                   HapticType hapticType, bool useRealTime,
                                                   std::function<void()> onComplete)
{
    // The routine takes its arguments by value, since it can outlive this call and must keep them
    // across its waits.
    return StartRoutine(
        Burst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime, std::move(onComplete)));
}

Engine::Routine HapticsManager::Burst(int32_t amount, float spacing, HapticType type, bool useRealTime,
                                      std::function<void()> onComplete)
{
    // A spacing that is not a number or below zero gives no wait at all, never a wait forever.
    const float gap = std::isfinite(spacing) && spacing > 0.0f ? spacing : 0.0f;
    for (int32_t i = 0; i < amount; ++i)
    {
        Trigger(type);
        // The shared generator's floats include 1; a draw of exactly 1 counts as just below it.
        float r = Engine::Random::Value();
        if (r >= 1.0f)
            r = std::nextafter(1.0f, 0.0f);
        // Two floats multiply exactly in a double, so the wait stays below a positive gap: a gap
        // of 0.2 with r at 0.5 waits about 0.1 seconds.
        const double wait = static_cast<double>(gap) * r;
        if (useRealTime)
            co_await Engine::WaitRealSeconds(wait);
        else
            co_await Engine::WaitSeconds(wait);
    }
    // The wait after the last pulse has passed by now, too.
    if (onComplete)
        onComplete();
}

void HapticsManager::Update()
{
    if (!m_hapticsEnabled || !Engine::Input::GetMouseButtonDown(0) ||
        !Engine::UiEventSystem::Get().IsSelectionUntagged(DONT_TRIGGER_HAPTIC_TAG))
        return;
    // With no access object registered, the press gives no pulse.
    if (MWCore::HapticsAccess* haptics = MWCore::Atrium::Haptics())
        haptics->Trigger(HapticType::SELECTION);
}

} // namespace MWHaptics::Haptics
