/*
 * Projects the followed object through the main camera and writes the result as the element's
 * local position. Start finds a canvas if none was set and places the element once, whatever
 * m_follow says; after that LateUpdate repeats the placement while m_follow is on. With m_follow
 * off, SetPosition can be called by hand.
 */
#include "framework/gameplay/Indicators/UIFollowWorldSpaceObject.h"

#include "framework/core/UI/ScreenManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace MWGameplay
{

void UIFollowWorldSpaceObject::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_followTarget", m_followTarget);
    fields.Field("m_canvas", m_canvas);
    fields.Field("m_follow", m_follow);
    fields.Field("m_offset", m_offset);
}

void UIFollowWorldSpaceObject::SetCanvas(Engine::Canvas* canvas)
{
    m_canvas = canvas;
}

void UIFollowWorldSpaceObject::SetTarget(Engine::Transform* target)
{
    m_followTarget = target;
}

void UIFollowWorldSpaceObject::Start()
{
    // A canvas set earlier is kept. If none is found here, the element stays put until SetCanvas
    // supplies one.
    if (!m_canvas.Get())
        if (MWUserInterface::ScreenManager* screens = MWUserInterface::ScreenManager::IfExists())
            if (Engine::GameObject* root = screens->GetCanvas())
                m_canvas = root->GetComponent<Engine::Canvas>();
    SetPosition();
}

void UIFollowWorldSpaceObject::LateUpdate()
{
    if (m_follow)
        SetPosition();
}

void UIFollowWorldSpaceObject::SetPosition()
{
    const Engine::Transform* target = m_followTarget.Get();
    const Engine::Canvas* canvas = m_canvas.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!target || !canvas || !camera)
        return;
    const Engine::Vector3 u = camera->WorldToViewportPoint(target->Position());
    // The negated test also rejects a NaN depth.
    if (!(u.z > 0.0f) || !std::isfinite(u.x) || !std::isfinite(u.y))
        return;
    const Engine::RectTransform* canvasRect = canvas->GetRectTransform();
    const Engine::Vector2 size =
        canvasRect ? Engine::Vector2(canvasRect->GetRect().width, canvasRect->GetRect().height)
                   : canvas->CanvasSize();
    // Viewport 0.5 is the canvas centre: at (0.75, 0.5) on a 1920 x 1080 canvas the element goes
    // to (480, 0) plus m_offset.
    GetTransform()->SetLocalPosition(
        Engine::Vector3((u.x - 0.5f) * size.x + m_offset.x, (u.y - 0.5f) * size.y + m_offset.y, 0.0f));
}

} // namespace MWGameplay
