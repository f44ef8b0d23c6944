#include "game/Cameras/CameraHandler.h"

#include "game/Flow/GameManager.h"
#include "platform/scene/GameObject.h"

void CameraHandler::Awake()
{
    m_cam = GetGameObject()->GetComponent<Engine::VirtualCamera>();
    if (GameManager* manager = GameManager::Instance())
        manager->RegisterCam(this);
}

void CameraHandler::SetCam(Engine::Transform* characterToFollow)
{
    if (Engine::VirtualCamera* cam = m_cam.Get())
    {
        cam->SetFollow(characterToFollow);
        cam->SetLookAt(characterToFollow);
    }
}
