#pragma once
// Keeps a UI element of a screen canvas over a point of the stage: each frame its anchored
// position becomes the screen point of m_worldTarget (plus m_worldOffset, in world units) as
// seen by the main camera, so the tank's counter and bar ride above the tank. The element's
// anchors and its parent's pivot are expected at the parent's centre. A point behind the camera
// leaves the element where it was.

#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace Engine
{
class Transform;
}

class TankUIAnchor : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    // Moves the element over the point now.
    void Follow();

protected:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Transform> m_worldTarget;
    Engine::Vector3 m_worldOffset{0.0f, 0.0f, 0.0f};
};
