#include "framework/gameplay/Animation/AnimationStepClock.h"

#include "platform/scene/World.h"

namespace MWGameplay
{

AnimationStepClock& AnimationStepClock::Get()
{
    // Never destroyed: components reach it while the world tears down at process exit.
    static AnimationStepClock* instance = new AnimationStepClock();
    return *instance;
}

void AnimationStepClock::EnsureRegistered()
{
    if (!m_resetHookAdded)
    {
        m_resetHookAdded = true;
        // A reset forgets every system; the next animation player to need the clock adds it again.
        Engine::World::Get().AddResetHook([this] { m_registered = false; });
    }
    if (!m_registered)
    {
        m_registered = true;
        Engine::World::Get().AddSystem(this, PRIORITY);
    }
}

} // namespace MWGameplay
