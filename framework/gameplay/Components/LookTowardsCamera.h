#pragma once
// Turns its object every frame so that its forward axis points at the main camera.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Engine
{
class Camera;
}

namespace MWGameplay
{

class LookTowardsCamera : public Engine::Behaviour
{
public:
    void Update() override;

private:
    // Taken from Camera::Main on the first update, and again whenever it is gone (none yet, or
    // destroyed); while there is none the object keeps its rotation.
    Engine::Ref<Engine::Camera> m_cam;
};

} // namespace MWGameplay
