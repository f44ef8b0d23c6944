/*
 * Passes enabled changes to the world and routine calls to its scheduler, which finds this
 * behaviour's routines through m_routineHost.
 */
#include "platform/scene/Behaviour.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Engine
{

void Behaviour::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    World::Get().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const
{
    return m_enabled && GetGameObject() && GetGameObject()->ActiveInHierarchy() && !IsBeingDestroyed();
}

uint32_t Behaviour::HookMask() const
{
    return Type() ? Type()->hookMask : 0;
}

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    GameObject* owner = GetGameObject();
    // Only the object's state counts: a disabled behaviour on an active object can still start
    // routines.
    if (!owner || !owner->ActiveInHierarchy())
    {
        Log::Warning("StartRoutine: '" + (owner ? owner->Name() : std::string("?")) +
                     "' is inactive, the routine was not started");
        // The coroutine frame, never resumed, is destroyed with the `routine` parameter.
        return {};
    }
    return World::Get().Routines().Start(m_routineHost, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle)
{
    // Stops the whole nested chain, including routines waiting on this one.
    World::Get().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines()
{
    // A routine that calls this on its own host still runs to its next suspension.
    World::Get().Routines().StopAllOf(m_routineHost);
}

} // namespace Engine
