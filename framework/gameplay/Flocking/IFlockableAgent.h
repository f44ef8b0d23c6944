#pragma once
// What a flock agent moves: it is handed the velocity the flock wants for it each frame (zero
// when the agent may not move). Implemented by components, so that an agent can keep it as a
// handle that reads null once it is destroyed.

#include "platform/core/MathTypes.h"

namespace MWGameplay
{

class IFlockableAgent
{
public:
    virtual ~IFlockableAgent() = default;

    virtual void SetVelocity(Engine::Vector3 velocity) = 0;
    virtual Engine::Vector3 GetCurrentVelocity() = 0;
};

} // namespace MWGameplay
