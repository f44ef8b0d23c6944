#pragma once
// The follow camera of the stage: announces itself when it is created (the game manager takes
// it as its follow camera), and the manager points it at the first soldier of the squad or at
// the tank. It drives the virtual camera on its own object; without one SetCam does nothing.
// It knows nothing of the manager.

#include "platform/camera/VirtualCamera.h"
#include "platform/events/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class CameraHandler : public Engine::Behaviour
{
public:
    // Sent from each handler's Awake.
    static inline Engine::Event<CameraHandler*> Awoken{Engine::EventScope::STATIC};
    // The handler that woke last and still lives, for a listener that comes later; or null.
    static CameraHandler* LastAwoken() { return s_lastAwoken.Get(); }

    // Makes the virtual camera follow and look at the target.
    void SetCam(Engine::Transform* characterToFollow);

    Engine::VirtualCamera* Cam() const { return m_cam.Get(); }

protected:
    void Awake() override;

private:
    static inline Engine::Ref<CameraHandler> s_lastAwoken;
    Engine::Ref<Engine::VirtualCamera> m_cam;
};
