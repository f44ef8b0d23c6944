#pragma once
// A rendering camera: perspective (vertical field of view in degrees) or orthographic (half
// height in world units), clip planes, a viewport rectangle in viewport units (0..1 of the
// screen), a background colour and clear flags, a depth (cameras draw in increasing depth) and
// a culling mask of layers. It looks along its Transform's forward axis (+Z); scale is ignored.
//
// Conversions follow the engine: viewport points run 0..1 from the camera rectangle's lower
// left; screen points are pixels from the screen's lower left; z is the distance in front of
// the camera along its forward axis (negative behind it). The screen size is the render
// system's (Screen). Degenerate input never gives NaN: a zero-sized screen or viewport counts
// as one pixel, a point on the camera plane is divided by a tiny depth instead of zero, and lens
// values are kept usable (CameraLens::Sanitized).
//
// When a camera rig's CameraLensState is on the same object, the camera takes its lens from it
// each frame (after the rig's late step).
//
// The main camera (Camera::Main) is the live camera tagged "MainCamera" of highest depth, or,
// when none is tagged, the live camera of highest depth; the first such on a tie.

#include "platform/camera/CameraLens.h"
#include "platform/core/Color.h"
#include "platform/render/Frustum.h"
#include "platform/render/Ray.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Behaviour.h"

#include <vector>

namespace Engine
{

class Camera : public Behaviour
{
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
    static constexpr Color DEFAULT_BACKGROUND{0.55f, 0.75f, 0.92f, 1.0f};

    void Reflect(Fields& fields) override;

    static Camera* Main();
    // The live cameras, in the order they became live.
    static const std::vector<Camera*>& AllCameras();

    bool Orthographic() const { return m_lens.orthographic; }
    void SetOrthographic(bool orthographic) { m_lens.orthographic = orthographic; }
    float FieldOfView() const { return m_lens.fieldOfView; }
    void SetFieldOfView(float degrees);
    float OrthographicSize() const { return m_lens.orthographicSize; }
    void SetOrthographicSize(float size);
    float NearClipPlane() const { return m_lens.nearClip; }
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return m_lens.farClip; }
    void SetFarClipPlane(float distance);
    const CameraLens& Lens() const { return m_lens; }
    void SetLens(const CameraLens& lens) { m_lens = lens.Sanitized(); }

    const Rect& ViewportRect() const { return m_rect; }
    void SetViewportRect(const Rect& rect) { m_rect = rect; }
    const Color& BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    int32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(int32_t mask) { m_cullingMask = mask; }
    bool SeesLayer(int32_t layer) const { return (static_cast<uint32_t>(m_cullingMask) >> layer) & 1u; }

    // The camera's area of the screen in pixels (fractional), limited to the screen.
    Rect PixelRectangle() const;
    int32_t PixelWidth() const;
    int32_t PixelHeight() const;
    // Width over height of the pixel rectangle; 1 when it has no area.
    float Aspect() const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Frustum GetFrustum() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // Rays from the near plane through the point (for orthographic cameras, along forward).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The view the backend draws with.
    CameraView BuildView() const;
    // Takes the lens from a CameraLensState on the object, if there is one.
    void SyncLensFromRig();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 CameraSpacePoint(const Vector3& viewport) const;

    CameraLens m_lens;
    Rect m_rect{0.0f, 0.0f, 1.0f, 1.0f};
    Color m_backgroundColor = DEFAULT_BACKGROUND;
    CameraClearFlags m_clearFlags = CameraClearFlags::SOLID_COLOR;
    float m_depth = 0.0f;
    int32_t m_cullingMask = -1;
};

} // namespace Engine
