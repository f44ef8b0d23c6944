/*
 * Turns an object to the main camera and can rescale it to hold its size on screen. LateUpdate
 * runs FaceCamera first and then, with handle sizing on, sets a uniform scale from GetHandleSize.
 * The two steps are independent: without a camera the rotation stays as it was, but the scale is
 * still set from the fallback size.
 */
#include "framework/gameplay/Components/Billboard.h"

#include "framework/gameplay/Math/TooltipAttribute.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Transform.h"

#include <memory>

namespace MWGameplay
{

using Engine::Vector3;

void Billboard::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_flipForward", m_flipForward);
    fields.Field("m_faceToCameraPlane", m_faceToCameraPlane);
    fields.Field("m_useHandleSize", m_useHandleSize);
    fields.Field("m_handleSizeScale", m_handleSizeScale);
}

// The keys repeat the names given in Reflect, so a renamed field must change in both. The tooltips
// are static, made once and shared by all billboards.
void Billboard::DeclareFieldAttributes(FieldAttributeTable& table) const
{
    static const auto FLIP = std::make_shared<TooltipAttribute>("Flips the orientation of the billboard");
    static const auto PLANE = std::make_shared<TooltipAttribute>(
        "Instead of looking to the camera center, it faces the camera plane");
    static const auto HANDLE = std::make_shared<TooltipAttribute>(
        "Keep the size of the billboard the same ignoring the distance to camera");
    static const auto SCALE = std::make_shared<TooltipAttribute>(
        "(Optional) If Use Handle Size is set, this will be the size of the billboard");
    table.Add("m_flipForward", FLIP);
    table.Add("m_faceToCameraPlane", PLANE);
    table.Add("m_useHandleSize", HANDLE);
    table.Add("m_handleSizeScale", SCALE);
}

float Billboard::GetHandleSize(const Vector3& position)
{
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return NO_CAMERA_HANDLE_SIZE;
    const Engine::Transform* view = camera->GetTransform();
    const Vector3 eye = view->Position();
    const Vector3 forward = view->Forward();
    // Moves the point onto the view axis at the same depth, so an offset to the side does not
    // affect the size. With the eye at the origin looking along +z, (3, 0, 10) becomes (0, 0, 10).
    const Vector3 onAxis = eye + forward * Engine::Vec3::Dot(position - eye, forward);
    const Vector3 a = camera->WorldToScreenPoint(onAxis);
    const Vector3 b = camera->WorldToScreenPoint(onAxis + view->Right());
    const float pixels = glm::length(Engine::Vector2(b.x - a.x, b.y - a.y));
    // If one world unit spans 40 pixels at this depth, the result is 80 / 40 = 2 units. The floor
    // keeps the division finite when both points land on the same pixel position.
    return HANDLE_PIXELS / Engine::Mathf::Max(pixels, MIN_PIXEL_DISTANCE);
}

void Billboard::LateUpdate()
{
    if (const Engine::Camera* camera = Engine::Camera::Main())
        FaceCamera(*camera->GetTransform());
    if (m_useHandleSize)
    {
        Engine::Transform* transform = GetTransform();
        transform->SetLocalScale(Engine::Vec3::ONE *
                                 (GetHandleSize(transform->Position()) * m_handleSizeScale));
    }
}

void Billboard::FaceCamera(const Engine::Transform& camera)
{
    Engine::Transform* transform = GetTransform();
    const Vector3 position = transform->Position();
    Vector3 target = camera.Position();
    // Slides the target across the camera's plane until it is level with the object, leaving a
    // direction parallel to the view axis. For a camera at the origin looking along +z and an
    // object at (3, 0, 10), the target becomes (3, 0, 0) and the direction (0, 0, -10) instead of
    // (-3, 0, -10).
    if (m_faceToCameraPlane)
        target += Engine::Vec3::ProjectOnPlane(position - target, camera.Forward());
    const Vector3 direction = target - position;
    // On the camera (or on its plane, when facing the plane) there is no direction to face:
    // keep the last one rather than flip back and forth.
    if (Engine::Vec3::SqrMagnitude(direction) < Engine::Mathf::EPSILON * Engine::Mathf::EPSILON)
        return;
    // Looking along -direction is the same turn as looking along direction and then half a
    // turn about the up axis: forward reversed, up kept.
    transform->SetRotation(
        Engine::Quat::LookRotation(m_flipForward ? -direction : direction, Engine::Vec3::UP));
}

} // namespace MWGameplay
