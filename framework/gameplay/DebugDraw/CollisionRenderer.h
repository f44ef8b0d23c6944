#pragma once
// Draws, on every physics step in which its object touches another collider, that other
// collider: in `m_color` for a collision and in `m_triggerColor` when the other is a trigger
// (the trigger contacts of the object's own triggers draw the collider inside them).

#include "platform/core/Color.h"
#include "platform/scene/Behaviour.h"

namespace MWGameplay
{

class CollisionRenderer : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    const Engine::Color& GetColor() const { return m_color; }
    const Engine::Color& TriggerColor() const { return m_triggerColor; }

protected:
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnTriggerStay(Engine::Collider* other) override;

private:
    Engine::Color m_color{1.0f, 0.0f, 0.0f, 0.25f};
    Engine::Color m_triggerColor{1.0f, 1.0f, 0.0f, 0.25f};
};

} // namespace MWGameplay
