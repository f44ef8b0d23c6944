/*
 * Answers the target interface with its own transform and empty handlers.
 */
#include "game/Pools/MapPoint.h"

Engine::Transform* MapPoint::GetTarget()
{
    return GetTransform();
}

void MapPoint::SufferDamage(int32_t) {}

void MapPoint::Die() {}
