#pragma once
// The follow camera of the stage: announces itself when it is created (the game manager takes
// it as its follow camera), and the manager points it at the first soldier of the squad or at
// the tank. It drives the virtual camera on its own object; without one SetCam and the zoom
// keys do nothing. It knows nothing of the manager.
//
// The digit keys 1, 2 and 3 of the top row animate the lens to the tuning's three presets: the
// orthographic size of an orthographic lens, else the field of view. A press during a change
// starts another change from the current value; the running one goes on, and as every change
// lasts as long, the last key pressed decides the end value.

#include "platform/camera/VirtualCamera.h"
#include "platform/events/Event.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tweens/Tween.h"

class CameraHandler : public Engine::Behaviour
{
public:
    // Sent from each handler's Awake.
    static inline Engine::Event<CameraHandler*> Awoken{Engine::EventScope::STATIC};
    // The handler that woke last and still lives, for a listener that comes later; or null.
    static CameraHandler* LastAwoken() { return s_lastAwoken.Get(); }

    // Makes the virtual camera follow and look at the target.
    void SetCam(Engine::Transform* characterToFollow);

    // Lens changes over the tuning's change duration, from the lens's current value.
    Engine::Tween CameraFovChangePERSPECTIVE(float value);
    Engine::Tween CameraFovChangeORTHO(float value);

    Engine::VirtualCamera* Cam() const { return m_cam.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // Starts the change for the preset of a key that went down this frame.
    void ZoomOnKey(Engine::KeyCode key, float orthographicSize, float fieldOfView);
    // Tweens one number of the lens from its current value to `value`.
    Engine::Tween TweenLens(float Engine::CameraLens::*number, float value);

    static inline Engine::Ref<CameraHandler> s_lastAwoken;
    Engine::Ref<Engine::VirtualCamera> m_cam;
};
