/*
 * Turns a direction number into one of a transform's axes and builds the line object a path is
 * drawn with. The two functions are independent and keep no state; the movement and drawer
 * components call them.
 */
#include "framework/gameplay/Motion/MotionHelpers.h"

#include "platform/render/LineRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace MWGameplay
{

Engine::Vector3 DirectionAxis(const Engine::Transform& transform, int32_t direction)
{
    switch (direction)
    {
    case 0:
        return transform.Up();
    case 1:
        return -transform.Up();
    case 2:
        return transform.Forward();
    case 3:
        return -transform.Forward();
    case 4:
        return -transform.Right();
    case 5:
        return transform.Right();
    default:
        return Engine::Vector3(0.0f);
    }
}

Engine::LineRenderer* CreateLineRender(Engine::Transform& parent, Engine::GameObject* lineTemplate,
                                       Engine::Material* material, const Engine::AnimationCurve& widthCurve)
{
    if (lineTemplate)
    {
        // The copy keeps the look of its template: material and widthCurve are not applied on this
        // path.
        Engine::GameObject* copy = Engine::Instantiate(lineTemplate, &parent, false);
        return copy ? copy->GetComponent<Engine::LineRenderer>() : nullptr;
    }
    // Made in the parent's own scene, so the line belongs to the scene of the object it hangs
    // from.
    Engine::GameObject* line = Engine::GameObject::CreateIn(parent.GetGameObject()->GetScene(), "LineRender");
    line->GetTransform()->SetParent(&parent, false);
    auto* renderer = line->AddComponent<Engine::LineRenderer>();
    if (material)
        renderer->SetSharedMaterial(material);
    renderer->SetWidthCurve(widthCurve);
    return renderer;
}

} // namespace MWGameplay
