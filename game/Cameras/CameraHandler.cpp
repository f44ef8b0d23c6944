/*
 * Connects a virtual camera to the target it follows and animates its lens. Awake finds the camera
 * and announces the handler, SetCam then aims it, and Update turns key presses into lens changes.
 * Both kinds of change run through TweenLens, which writes to the lens while the tween runs.
 */
#include "game/Cameras/CameraHandler.h"

#include "game/Config/ConfigParams.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/Tweens.h"

void CameraHandler::Awake()
{
    m_cam = GetGameObject()->GetComponent<Engine::VirtualCamera>();
    // Stored before the event, as is m_cam, so a listener can already call SetCam or LastAwoken.
    s_lastAwoken = this;
    Awoken.Send(this);
}

void CameraHandler::SetCam(Engine::Transform* characterToFollow)
{
    if (Engine::VirtualCamera* cam = m_cam.Get())
    {
        cam->SetFollow(characterToFollow);
        cam->SetLookAt(characterToFollow);
    }
}

void CameraHandler::Update()
{
    if (!m_cam)
        return;
    const ConfigParams& config = ConfigParams::Instance();
    ZoomOnKey(Engine::KeyCode::ALPHA1, config.m_oneKeyOrtho, config.m_oneKeyPERSPECTIVE);
    ZoomOnKey(Engine::KeyCode::ALPHA2, config.m_twoKeyOrtho, config.m_twoKeyPERSPECTIVE);
    ZoomOnKey(Engine::KeyCode::ALPHA3, config.m_threeKeyOrtho, config.m_threeKeyPERSPECTIVE);
}

void CameraHandler::ZoomOnKey(Engine::KeyCode key, float orthographicSize, float fieldOfView)
{
    if (!Engine::Input::GetKeyDown(key))
        return;
    const Engine::VirtualCamera* cam = m_cam.Get();
    if (!cam)
        return;
    // Only the number that fits the lens's current projection is animated.
    if (cam->Lens().orthographic)
        CameraFovChangeORTHO(orthographicSize);
    else
        CameraFovChangePERSPECTIVE(fieldOfView);
}

Engine::Tween CameraHandler::CameraFovChangePERSPECTIVE(float value)
{
    return TweenLens(&Engine::CameraLens::fieldOfView, value);
}

Engine::Tween CameraHandler::CameraFovChangeORTHO(float value)
{
    return TweenLens(&Engine::CameraLens::orthographicSize, value);
}

// The member pointer selects the lens number, so one tween serves both projections. Without a
// camera the returned tween is empty.
Engine::Tween CameraHandler::TweenLens(float Engine::CameraLens::*number, float value)
{
    // The lens is reached through the reference: the virtual camera may go before the change ends.
    Engine::Ref<Engine::VirtualCamera> cam = m_cam;
    if (!cam)
        return {};
    // If the camera goes midway, reads give 0 and writes are skipped.
    return Engine::Tweens::To([cam, number] { return cam ? cam->Lens().*number : 0.0f; },
                              [cam, number](float current)
                              {
                                  if (Engine::VirtualCamera* live = cam.Get())
                                      live->Lens().*number = current;
                              },
                              value, ConfigParams::Instance().m_fovChangeDuration)
        .SetTarget(this); // ends with the handler
}
