#pragma once
// The gun every soldier (and later the tank) carries. This is the part its owners drive today:
// switching it on and reading whether it has a living target and is firing. The target search
// over the living enemies and the firing routine come with the bullets; until then the weapon
// has no target and never fires, so its owner keeps its rest pose and plays its plain idle and
// run animations.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Enemy;

class WeaponController : public Engine::Behaviour
{
public:
    // Switches the weapon on. Soldiers call it every time they stand still; only the first call
    // counts.
    void Activate();
    bool IsActivated() const { return m_isActivated; }

    // True while the weapon fires at its target.
    bool IsShooting() const { return m_isShooting; }
    // True when there is a target and its object is active (a dead enemy is switched off).
    bool IsTargetAlive() const;
    // The enemy the weapon aims at; null while it has none.
    Engine::Ref<Enemy> Target() const { return m_target; }

private:
    Engine::Ref<Enemy> m_target;
    bool m_isShooting = false;
    bool m_isActivated = false;
};
