#pragma once
// A component with an enabled flag and the per-frame hooks. Override a hook in a `public` or
// `protected` section (not `private`): the world looks at the overrides when the component is
// added and puts the behaviour only on the lists of the hooks it overrides, so an empty hook is
// never called per frame.

#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/routines/RoutineHost.h"
#include "platform/scene/Component.h"

#include <array>

namespace Engine
{

class Collider;
struct Collision;

// Which of a behaviour's hooks are overridden.
enum HookBits : uint32_t
{
    HOOK_START = 1u << 0,
    HOOK_UPDATE = 1u << 1,
    HOOK_FIXED_UPDATE = 1u << 2,
    HOOK_LATE_UPDATE = 1u << 3,
    HOOK_TRIGGER_ENTER = 1u << 4,
    HOOK_TRIGGER_STAY = 1u << 5,
    HOOK_TRIGGER_EXIT = 1u << 6,
    HOOK_COLLISION_ENTER = 1u << 7,
    HOOK_COLLISION_STAY = 1u << 8,
    HOOK_COLLISION_EXIT = 1u << 9,
    HOOK_APPLICATION = 1u << 10,
    HOOK_IS_BEHAVIOUR = 1u << 31,
    // Any of the phases
    HOOK_TRIGGER = HOOK_TRIGGER_ENTER | HOOK_TRIGGER_STAY | HOOK_TRIGGER_EXIT,
    HOOK_COLLISION = HOOK_COLLISION_ENTER | HOOK_COLLISION_STAY | HOOK_COLLISION_EXIT,
};

class Behaviour : public Component
{
public:
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool WantsEnabled() const override { return m_enabled; }
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_started; }

    // Starts a routine hosted by this behaviour: its first step runs before this returns. The
    // routine ends when it finishes, when it is stopped, or when the host's object is
    // deactivated or destroyed. Starting a routine on an inactive host does nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Frame hooks (see the world's frame order).
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    // Physics notifications, delivered on the main thread after the physics step.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // Application notifications.
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    uint32_t HookMask() const;

private:
    friend class World;
    friend class HookList;

    static constexpr size_t LIST_COUNT = 5; // start, update, fixed, late, application
    std::array<uint32_t, LIST_COUNT> m_listSlots{};
    RoutineHost m_routineHost; // this behaviour's routines, for the scheduler
    bool m_enabled = true;
    bool m_started = false;
};

namespace Detail
{
// Detects overrides at compile time: &Probe::Update names the most derived declaration, so its
// class is Behaviour only when nobody overrode it. Probe derives from T to reach protected hooks.
template <class T> struct HookProbe : T
{
    static constexpr uint32_t Mask()
    {
        uint32_t mask = HOOK_IS_BEHAVIOUR;
        if constexpr (!std::is_same_v<decltype(&HookProbe::Start), void (Behaviour::*)()>)
            mask |= HOOK_START;
        if constexpr (!std::is_same_v<decltype(&HookProbe::Update), void (Behaviour::*)()>)
            mask |= HOOK_UPDATE;
        if constexpr (!std::is_same_v<decltype(&HookProbe::FixedUpdate), void (Behaviour::*)()>)
            mask |= HOOK_FIXED_UPDATE;
        if constexpr (!std::is_same_v<decltype(&HookProbe::LateUpdate), void (Behaviour::*)()>)
            mask |= HOOK_LATE_UPDATE;
        using TriggerHook = void (Behaviour::*)(Collider*);
        if constexpr (!std::is_same_v<decltype(&HookProbe::OnTriggerEnter), TriggerHook>)
            mask |= HOOK_TRIGGER_ENTER;
        if constexpr (!std::is_same_v<decltype(&HookProbe::OnTriggerStay), TriggerHook>)
            mask |= HOOK_TRIGGER_STAY;
        if constexpr (!std::is_same_v<decltype(&HookProbe::OnTriggerExit), TriggerHook>)
            mask |= HOOK_TRIGGER_EXIT;
        using CollisionHook = void (Behaviour::*)(const Collision&);
        if constexpr (!std::is_same_v<decltype(&HookProbe::OnCollisionEnter), CollisionHook>)
            mask |= HOOK_COLLISION_ENTER;
        if constexpr (!std::is_same_v<decltype(&HookProbe::OnCollisionStay), CollisionHook>)
            mask |= HOOK_COLLISION_STAY;
        if constexpr (!std::is_same_v<decltype(&HookProbe::OnCollisionExit), CollisionHook>)
            mask |= HOOK_COLLISION_EXIT;
        using FlagHook = void (Behaviour::*)(bool);
        if constexpr (!std::is_same_v<decltype(&HookProbe::OnApplicationFocus), FlagHook> ||
                      !std::is_same_v<decltype(&HookProbe::OnApplicationPause), FlagHook> ||
                      !std::is_same_v<decltype(&HookProbe::OnApplicationQuit), void (Behaviour::*)()>)
            mask |= HOOK_APPLICATION;
        return mask;
    }
};
} // namespace Detail

template <class T> constexpr uint32_t HookMaskOf()
{
    if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_final_v<T>)
        return Detail::HookProbe<T>::Mask();
    else if constexpr (std::is_base_of_v<Behaviour, T>)
        return HOOK_IS_BEHAVIOUR | HOOK_START | HOOK_UPDATE | HOOK_FIXED_UPDATE | HOOK_LATE_UPDATE |
               HOOK_TRIGGER | HOOK_COLLISION | HOOK_APPLICATION; // final: cannot probe, assume all
    else
        return 0;
}

} // namespace Engine
