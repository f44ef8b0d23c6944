#pragma once
// The `--debug-draw` view of everything loaded: every collider of an active object drawn as a
// translucent shape (solid ones green, triggers yellow), the colliders that bodies touch drawn
// red (a CollisionRenderer is put on every object with a Rigidbody as it appears), and the
// navigation mesh by area (a NavMeshRenderer on this object). Put it on an object kept across
// scene loads; stages that come later are picked up as they load.

#include "platform/core/Color.h"
#include "platform/scene/Behaviour.h"

#include <vector>

namespace Engine
{
class Collider;
}

namespace MWGameplay
{

class DebugDrawScene : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    const Engine::Color& GetColor() const { return m_color; }
    const Engine::Color& TriggerColor() const { return m_triggerColor; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Color m_color{0.0f, 1.0f, 0.0f, 0.25f};
    Engine::Color m_triggerColor{1.0f, 1.0f, 0.0f, 0.25f};
    std::vector<Engine::Collider*> m_found; // reused every frame
};

} // namespace MWGameplay
