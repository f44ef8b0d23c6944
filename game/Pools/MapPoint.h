#pragma once
// A marker on the stage that an enemy with nothing to attack walks to. It is a target only in
// the sense of a destination: hits and deaths do nothing to it.

#include "game/Squad/IEnemyTarget.h"
#include "platform/scene/Component.h"

#include <cstdint>

class MapPoint : public Engine::Component, public IEnemyTarget
{
public:
    // IEnemyTarget: its own node.
    Engine::Transform* GetTarget() override;
    void SufferDamage(int32_t damage) override;
    void Die() override;
};
