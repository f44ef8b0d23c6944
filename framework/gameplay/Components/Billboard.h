#pragma once
// Turns its object toward the main camera after every frame's updates, so that a flat sprite or
// label always shows its face: toward the camera's position, or square to the camera's view
// plane. It can also keep the object the same size on screen whatever its distance.

#include "framework/gameplay/Math/IFieldAttributes.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"

namespace MWGameplay
{

class Billboard : public Engine::Behaviour, public IFieldAttributes
{
public:
    // The handle size where there is no main camera.
    static constexpr float NO_CAMERA_HANDLE_SIZE = 20.0f;
    // A handle size of 1 is this many pixels wide on screen.
    static constexpr float HANDLE_PIXELS = 80.0f;
    static constexpr float MIN_PIXEL_DISTANCE = 1e-4f;

    void Reflect(Engine::Fields& fields) override;
    void DeclareFieldAttributes(FieldAttributeTable& table) const override;

    // The world size that shows at a fixed size on the main camera's screen at position: 80
    // pixels over the width one world unit takes at that depth; 20 without a main camera.
    static float GetHandleSize(const Engine::Vector3& position);

    bool FlipForward() const { return m_flipForward; }
    void SetFlipForward(bool flip) { m_flipForward = flip; }
    bool FaceToCameraPlane() const { return m_faceToCameraPlane; }
    void SetFaceToCameraPlane(bool face) { m_faceToCameraPlane = face; }
    bool UseHandleSize() const { return m_useHandleSize; }
    void SetUseHandleSize(bool use) { m_useHandleSize = use; }
    float HandleSizeScale() const { return m_handleSizeScale; }
    void SetHandleSizeScale(float scale) { m_handleSizeScale = scale; }

    void LateUpdate() override;

private:
    void FaceCamera(const Engine::Transform& camera);

    bool m_flipForward = false;
    bool m_faceToCameraPlane = false;
    bool m_useHandleSize = false;
    float m_handleSizeScale = 1.0f;
};

} // namespace MWGameplay
