#include "game/Cameras/CameraHandler.h"

#include "platform/scene/GameObject.h"

void CameraHandler::Awake()
{
    m_cam = GetGameObject()->GetComponent<Engine::VirtualCamera>();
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
