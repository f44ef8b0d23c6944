#pragma once
// Something an enemy can walk to and hit: a soldier, the tank, a point of the map. Enemies hold
// their target as an Engine::Ref<IEnemyTarget>, so a target that is gone reads as null.

#include <cstdint>

namespace Engine
{
class Transform;
}

class IEnemyTarget
{
public:
    virtual ~IEnemyTarget() = default;

    // The node to walk to and to measure the distance from; valid for the length of the call.
    virtual Engine::Transform* GetTarget() = 0;
    // Applies one hit.
    virtual void SufferDamage(int32_t damage) = 0;
    // Removes the target from play.
    virtual void Die() = 0;

protected:
    IEnemyTarget() = default;
    IEnemyTarget(const IEnemyTarget&) = default;
    IEnemyTarget& operator=(const IEnemyTarget&) = default;
};
