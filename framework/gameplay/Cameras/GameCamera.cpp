/*
 * Ties a virtual camera to the manager's registry for as long as the component lives, and turns
 * being live or idle into one of two priorities. Awake registers it and sets the first priority;
 * afterwards the manager drives it through SetMaxPriority and SetMinPriority.
 */
#include "framework/gameplay/Cameras/GameCamera.h"

#include "framework/gameplay/Cameras/CameraManager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

namespace MWGameplay
{

void GameCamera::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_cameraId", m_cameraId);
    fields.Field("m_startCamera", m_startCamera);
}

void GameCamera::Awake()
{
    // Must come before SetPriority, which does nothing while this reference is empty.
    m_virtualCamera = GetGameObject()->GetComponent<Engine::VirtualCamera>();
    // The id is read here, so SetCameraId has to be called before Awake to affect registration.
    if (CameraManager* manager = CameraManager::Instance())
        manager->RegisterCamera(m_cameraId, this);
    SetPriority(m_startCamera ? MAX_PRIORITY : MIN_PRIORITY);
}

void GameCamera::OnDestroy()
{
    // Exist, not Instance: a camera going away with its scene must not make a new manager.
    if (CameraManager::Exist())
        CameraManager::Instance()->UnregisterCamera(m_cameraId, this);
}

void GameCamera::SetMaxPriority()
{
    SetPriority(MAX_PRIORITY);
}

void GameCamera::SetMinPriority()
{
    SetPriority(MIN_PRIORITY);
}

void GameCamera::SetPriority(int32_t priority)
{
    if (Engine::VirtualCamera* camera = m_virtualCamera.Get())
        camera->SetPriority(priority);
}

} // namespace MWGameplay
