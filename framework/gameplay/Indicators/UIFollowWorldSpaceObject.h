#pragma once
// Keeps a UI element over a world object: each frame its local position becomes the object's
// point in the main camera's viewport, mapped onto the canvas rectangle (centre at the origin),
// plus m_offset in canvas units. Without a canvas it takes the screen stack's root canvas when
// first updated. A target behind the camera leaves the element where it was (its projection is
// mirrored), and nothing moves without a target, a canvas or a camera.

#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace Engine
{
class Canvas;
class Transform;
} // namespace Engine

namespace MWGameplay
{

class UIFollowWorldSpaceObject : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    void SetCanvas(Engine::Canvas* canvas);
    void SetTarget(Engine::Transform* target);
    void SetPosition();

    void SetFollow(bool follow) { m_follow = follow; }
    void SetOffset(const Engine::Vector2& offset) { m_offset = offset; }
    Engine::Canvas* GetCanvas() const { return m_canvas.Get(); }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Transform> m_followTarget;
    Engine::Ref<Engine::Canvas> m_canvas;
    bool m_follow = true;
    Engine::Vector2 m_offset{0.0f, 0.0f};
};

} // namespace MWGameplay
