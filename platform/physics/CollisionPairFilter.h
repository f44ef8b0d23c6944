#pragma once
// Decides which pairs of Bullet objects Bullet may test against each other, before any narrow
// phase work: the layers must collide both ways (group and mask hold the layer bit and the
// layer's matrix row); a pair with a trigger always passes; a solid pair needs a dynamic body
// on one side (static and kinematic solids never report against each other); and no two parts
// of the same body pair. Bullet's swept tests for fast bodies ask the same filter.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace Engine
{

class CollisionPairFilter final : public btOverlapFilterCallback
{
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

} // namespace Engine
