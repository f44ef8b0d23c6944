/*
 * Holds game time at zero through a count and a restore scale shared by all stoppers; Awake joins
 * the count and OnDestroy leaves it.
 */
#include "framework/gameplay/Behaviours/TimeStopper.h"

#include "platform/scene/Time.h"
#include "platform/scene/World.h"

void TimeStopper::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_timeScale", m_timeScale);
}

void TimeStopper::WatchWorldResets()
{
    static bool watching = false;
    if (watching)
        return;
    watching = true;
    Engine::World::Get().AddResetHook(
        []
        {
            s_activeCount = 0;
            s_scaleToRestore = 1.0f;
        });
}

void TimeStopper::Awake()
{
    WatchWorldResets();
    m_timeScale = Engine::Time::TimeScale();
    // A later stopper would find the 0 set by the first, so its reading must not replace the
    // shared one.
    if (s_activeCount == 0)
        s_scaleToRestore = m_timeScale;
    ++s_activeCount;
    m_holding = true;
    Engine::Time::SetTimeScale(0.0f);
}

void TimeStopper::Update()
{
    Engine::Time::SetTimeScale(0.0f);
}

void TimeStopper::OnDestroy()
{
    if (!m_holding)
        return;
    m_holding = false;
    // A world reset may already have zeroed the count.
    if (s_activeCount > 0)
        --s_activeCount;
    if (s_activeCount == 0)
        Engine::Time::SetTimeScale(s_scaleToRestore);
}
