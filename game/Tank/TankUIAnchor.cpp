/*
 * Places a UI element over a world point by projecting the point through the main camera and
 * converting the result into the parent rectangle's space. It runs in the late update, so a target
 * moved in Update is followed in the same frame. A missing target, camera or rectangle leaves the
 * element where it is.
 */
#include "game/Tank/TankUIAnchor.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

void TankUIAnchor::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_worldTarget", m_worldTarget);
    fields.Field("m_worldOffset", m_worldOffset);
}

void TankUIAnchor::LateUpdate()
{
    Follow();
}

void TankUIAnchor::Follow()
{
    const Engine::Transform* target = m_worldTarget.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    auto* rect = GetGameObject()->GetComponent<Engine::RectTransform>();
    if (!target || !camera || !rect)
        return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(target->Position() + m_worldOffset);
    // The negated test also turns away a NaN depth.
    if (!(screen.z > 0.0f))
        return;
    Engine::Vector2 local;
    if (Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            rect->ParentRectTransform(), Engine::Vector2(screen.x, screen.y), nullptr, local))
        rect->SetAnchoredPosition(local);
}
