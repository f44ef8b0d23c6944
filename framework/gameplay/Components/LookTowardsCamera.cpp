/*
 * Aims the object at a cached camera on each Update, staying with that camera while it exists even
 * if another becomes the main one.
 */
#include "framework/gameplay/Components/LookTowardsCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace MWGameplay
{

void LookTowardsCamera::Update()
{
    if (!m_cam)
        m_cam = Engine::Camera::Main();
    const Engine::Camera* camera = m_cam.Get();
    if (!camera)
        return;
    GetTransform()->LookAt(camera->GetTransform()->Position());
}

} // namespace MWGameplay
