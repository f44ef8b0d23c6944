#pragma once
// Draws the colliders of its object's hierarchy every frame as translucent shapes: solid ones in
// `m_color`, triggers in `m_triggerColor`, only those that are enabled and on a layer of
// `m_layers`. The colliders are collected by Inisialise (inactive ones included), which the
// component calls with its authored fields when it wakes; call it again after the hierarchy
// changes.

#include "platform/core/Color.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Engine
{
class Collider;
}

namespace MWGameplay
{

class ColliderRenderer : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    void Inisialise(int32_t layers, const Engine::Color& color, const Engine::Color& triggerColor);

    int32_t Layers() const { return m_layers; }
    const Engine::Color& GetColor() const { return m_color; }
    const Engine::Color& TriggerColor() const { return m_triggerColor; }
    const std::vector<Engine::Ref<Engine::Collider>>& Colliders() const { return m_colliders; }

protected:
    void Awake() override;
    void Update() override;

private:
    int32_t m_layers = Engine::LayerMask::ALL_LAYERS;
    Engine::Color m_color{0.0f, 1.0f, 0.0f, 0.25f};
    Engine::Color m_triggerColor{1.0f, 1.0f, 0.0f, 0.25f};
    std::vector<Engine::Ref<Engine::Collider>> m_colliders;
};

} // namespace MWGameplay
