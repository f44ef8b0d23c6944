/*
 * Counts down once, then destroys its object: Awake or the first Update calls Schedule, and later
 * updates compare the clock with the stored deadline.
 */
#include "framework/gameplay/Behaviours/KillMePlease.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

#include <cmath>

namespace MWGameplay
{

void KillMePlease::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_onAwake", m_onAwake);
    fields.Field("m_killTime", m_killTime);
}

void KillMePlease::Awake()
{
    if (m_onAwake)
        Schedule();
}

void KillMePlease::Update()
{
    if (!m_scheduled)
        Schedule();
    else if (Engine::Time::ElapsedPrecise() >= m_deadline && !GetGameObject()->IsBeingDestroyed())
        Engine::Destroy(GetGameObject());
}

void KillMePlease::Schedule()
{
    // Set before the early return too, so that Update never schedules a second time.
    m_scheduled = true;
    // NaN counts as no delay.
    if (!(m_killTime > 0.0f))
    {
        Engine::Destroy(GetGameObject());
        return;
    }
    // With m_killTime 2.5 at 10.0 seconds the deadline is 12.5; changing m_killTime afterwards
    // does not move it.
    m_deadline = Engine::Time::ElapsedPrecise() + static_cast<double>(m_killTime);
}

} // namespace MWGameplay
