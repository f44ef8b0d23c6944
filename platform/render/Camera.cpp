/*
 * Turns a camera's transform, lens and viewport rectangle into matrices, point conversions, rays
 * and the view record used for drawing. World points pass through camera space, then viewport
 * units, then screen pixels, and the inverse conversions retrace those steps. The pixel rectangle
 * and its aspect ratio underlie most of this and are worked out anew on each call. Enabling and
 * disabling adds the camera to and removes it from the render system, which also answers which
 * camera is the main one.
 */
#include "platform/render/Camera.h"

#include "platform/camera/CameraLensState.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <cmath>

namespace Engine
{

namespace
{
// Depth used instead of zero for a point on the camera plane.
constexpr float MIN_DEPTH = 1e-6f;

// Keeps the sign, so a point just behind the plane still projects as one behind it: 1e-9 becomes
// 1e-6 and -1e-9 becomes -1e-6. Exactly zero counts as in front.
float SafeDepth(float z)
{
    return std::fabs(z) < MIN_DEPTH ? (z < 0.0f ? -MIN_DEPTH : MIN_DEPTH) : z;
}
} // namespace

void Camera::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_orthographic", m_lens.orthographic);
    fields.Field("m_fieldOfView", m_lens.fieldOfView);
    fields.Field("m_orthographicSize", m_lens.orthographicSize);
    fields.Field("m_nearClipPlane", m_lens.nearClip);
    fields.Field("m_farClipPlane", m_lens.farClip);
    fields.Field("m_rect", m_rect);
    fields.Field("m_backgroundColor", m_backgroundColor);
    fields.Field("m_clearFlags", m_clearFlags);
    fields.Field("m_depth", m_depth);
    fields.Field("m_cullingMask", m_cullingMask);
    // Reading fills the lens fields directly, without the setters, so the lens is sanitised once
    // they are all in. The rectangle is limited later, in PixelRectangle.
    if (fields.IsReading())
        m_lens = m_lens.Sanitized();
}

Camera* Camera::Main()
{
    return RenderSystem::Get().MainCamera();
}

const std::vector<Camera*>& Camera::AllCameras()
{
    return RenderSystem::Get().Cameras();
}

void Camera::OnEnable()
{
    RenderSystem::Get().AddCamera(this);
}

void Camera::OnDisable()
{
    RenderSystem::Get().RemoveCamera(this);
}

// Sanitises the whole lens after the change, as the other setters below do, so the value read back
// can differ from the one passed in.
void Camera::SetFieldOfView(float degrees)
{
    m_lens.fieldOfView = degrees;
    m_lens = m_lens.Sanitized();
}

void Camera::SetOrthographicSize(float size)
{
    m_lens.orthographicSize = size;
    m_lens = m_lens.Sanitized();
}

void Camera::SetNearClipPlane(float distance)
{
    m_lens.nearClip = distance;
    m_lens = m_lens.Sanitized();
}

void Camera::SetFarClipPlane(float distance)
{
    m_lens.farClip = distance;
    m_lens = m_lens.Sanitized();
}

// Replaces the whole lens, so with a CameraLensState on the object, values given to the setters
// last only until the next call. Without one the lens stays as it is.
void Camera::SyncLensFromRig()
{
    if (const CameraLensState* state = GetGameObject()->GetComponent<CameraLensState>())
        m_lens = state->Lens().Sanitized();
}

// Clamps the edges rather than the size, so a rectangle hanging over the screen is cut, not
// shifted: x -0.25 with width 1 has edges 0 and 0.75, which is 600 pixels of an 800 pixel screen.
// A negative width or height ends up as zero.
Rect Camera::PixelRectangle() const
{
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // Any edge that is not finite becomes 0, positive infinity included.
    auto clamp01 = [](float v) { return std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; };
    const float x0 = clamp01(m_rect.x), x1 = clamp01(m_rect.x + m_rect.width);
    const float y0 = clamp01(m_rect.y), y1 = clamp01(m_rect.y + m_rect.height);
    return Rect(x0 * width, y0 * height, Mathf::Max(x1 - x0, 0.0f) * width,
                Mathf::Max(y1 - y0, 0.0f) * height);
}

int32_t Camera::PixelWidth() const
{
    return static_cast<int32_t>(std::lround(PixelRectangle().width));
}

int32_t Camera::PixelHeight() const
{
    return static_cast<int32_t>(std::lround(PixelRectangle().height));
}

float Camera::Aspect() const
{
    const Rect pixels = PixelRectangle();
    // A side under a thousandth of a pixel counts as no area, which keeps zero and infinity out of
    // the projection.
    if (pixels.width < 1e-3f || pixels.height < 1e-3f)
        return 1.0f;
    return pixels.width / pixels.height;
}

// Inverts the camera's pose without a general matrix inversion. The conjugate equals the inverse
// rotation only for a unit quaternion, hence the Normalize. glm::translate multiplies on the
// right, so a point is first moved by -position and then rotated.
Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Transform* t = GetTransform();
    const Matrix4x4 rotation = glm::mat4_cast(glm::conjugate(Quat::Normalize(t->Rotation())));
    return glm::translate(rotation, -t->Position());
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    // SetOrthographic changes m_lens without sanitising it, so the matrix is built from a
    // sanitised copy.
    const CameraLens lens = m_lens.Sanitized();
    const float aspect = Aspect();
    if (lens.orthographic)
    {
        // A half height of 5 at aspect 2 spans -10..10 across and -5..5 upwards.
        const float h = lens.orthographicSize;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, lens.nearClip, lens.farClip);
    }
    // LH keeps +Z as forward, matching WorldToCameraMatrix, and NO maps depth to -1 at the near
    // plane and 1 at the far plane.
    return glm::perspectiveLH_NO(glm::radians(lens.fieldOfView), aspect, lens.nearClip, lens.farClip);
}

Frustum Camera::GetFrustum() const
{
    return Frustum::FromMatrix(ProjectionMatrix() * WorldToCameraMatrix());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    const Vector3 c = Vector3(WorldToCameraMatrix() * Vector4(world, 1.0f));
    const float aspect = Aspect();
    Vector2 ndc;
    if (m_lens.orthographic)
    {
        const float h = m_lens.orthographicSize;
        ndc = Vector2(c.x / (h * aspect), c.y / h);
    }
    else
    {
        // With a 90 degree field of view tanHalf is 1, so at aspect 1 the camera-space point (1,
        // 0, 2) gives ndc x 0.5 and viewport x 0.75.
        const float tanHalf = std::tan(glm::radians(m_lens.fieldOfView) * 0.5f);
        const float z = SafeDepth(c.z);
        ndc = Vector2(c.x / (z * tanHalf * aspect), c.y / (z * tanHalf));
    }
    // Hands back the true depth, not the one from SafeDepth, so callers can tell by its sign
    // whether the point is behind the camera.
    return Vector3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, c.z);
}

// Undoes the projection of WorldToViewportPoint, with viewport.z as the depth: the (0.75, 0.5, 2)
// of its example returns to (1, 0, 2). In perspective, a depth of 0 puts every viewport point at
// the camera itself.
Vector3 Camera::CameraSpacePoint(const Vector3& viewport) const
{
    const float aspect = Aspect();
    const Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    if (m_lens.orthographic)
    {
        const float h = m_lens.orthographicSize;
        return Vector3(ndc.x * h * aspect, ndc.y * h, viewport.z);
    }
    const float tanHalf = std::tan(glm::radians(m_lens.fieldOfView) * 0.5f);
    return Vector3(ndc.x * viewport.z * tanHalf * aspect, ndc.y * viewport.z * tanHalf, viewport.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    const Transform* t = GetTransform();
    return t->Position() + Quat::Normalize(t->Rotation()) * CameraSpacePoint(viewport);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const
{
    const Rect pixels = PixelRectangle();
    return Vector3(pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const
{
    const Rect pixels = PixelRectangle();
    // Below one pixel this is no longer the exact inverse of ViewportToScreenPoint, in exchange
    // for never dividing by zero.
    const float width = Mathf::Max(pixels.width, 1.0f);
    const float height = Mathf::Max(pixels.height, 1.0f);
    return Vector3((screen.x - pixels.x) / width, (screen.y - pixels.y) / height, screen.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The z passed in is ignored; the ray starts at nearClip. The perspective direction is the offset
// from the camera to that start, so it needs a near distance other than zero.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const
{
    const Vector3 origin = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, m_lens.nearClip));
    if (m_lens.orthographic)
        return Ray(origin, GetTransform()->Forward());
    return Ray(origin, origin - GetTransform()->Position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

CameraView Camera::BuildView() const
{
    const Transform* t = GetTransform();
    CameraView view;
    view.view = WorldToCameraMatrix();
    view.projection = ProjectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.position = t->Position();
    const Quaternion rotation = Quat::Normalize(t->Rotation());
    view.forward = rotation * Vector3(0.0f, 0.0f, 1.0f);
    view.right = rotation * Vector3(1.0f, 0.0f, 0.0f);
    view.up = rotation * Vector3(0.0f, 1.0f, 0.0f);
    const Rect pixels = PixelRectangle();
    view.viewport.x = static_cast<int32_t>(std::lround(pixels.x));
    view.viewport.y = static_cast<int32_t>(std::lround(pixels.y));
    // Rounds both edges and subtracts, so cameras side by side neither overlap nor leave a gap.
    // Two halves of a 101 pixel screen meet at 50.5, which rounds to 51, giving widths 51 and 50;
    // rounding each width alone would give 51 twice.
    view.viewport.width = static_cast<int32_t>(std::lround(pixels.XMax())) - view.viewport.x;
    view.viewport.height = static_cast<int32_t>(std::lround(pixels.YMax())) - view.viewport.y;
    view.clearFlags = m_clearFlags;
    view.backgroundColor = m_backgroundColor;
    view.orthographic = m_lens.orthographic;
    view.nearClip = m_lens.nearClip;
    view.farClip = m_lens.farClip;
    return view;
}

} // namespace Engine
