#pragma once
// What a flock follows: something that moves (its velocity is matched) and has a place (the
// agents are pulled towards it). Implemented by components, so that a lead can keep it as a
// handle that reads null once it is destroyed.

#include "platform/core/MathTypes.h"

namespace Engine
{
class Transform;
}

namespace MWGameplay
{

class IFlockLead
{
public:
    virtual ~IFlockLead() = default;

    virtual Engine::Vector3 GetVelocity() = 0;
    virtual Engine::Transform* GetTransform() = 0;
};

} // namespace MWGameplay
