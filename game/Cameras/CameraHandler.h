#pragma once
// The follow camera of the stage: registers itself with the game manager when it is created,
// and the manager points it at the first soldier of the squad or at the tank. It drives the
// virtual camera on its own object; without one SetCam does nothing.

#include "platform/camera/VirtualCamera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class CameraHandler : public Engine::Behaviour
{
public:
    // Makes the virtual camera follow and look at the target.
    void SetCam(Engine::Transform* characterToFollow);

    Engine::VirtualCamera* Cam() const { return m_cam.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::VirtualCamera> m_cam;
};
