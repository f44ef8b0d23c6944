#pragma once
// Sits on a hostage and marks the moment it is freed: a short sound, a burst of particles around
// it when one is given, and its body repainted in the squad's colour (m_rescuedMaterial on
// m_renderer), once, as the hostage begins to get up; a player sees at a glance who has joined.
// It watches the hostage's Player for its rescue and then switches itself off.

#include "framework/core/Audio/AudioClipReference.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include "platform/render/Material.h"

namespace Engine
{
class MeshRenderer;
class ParticleSystem;
} // namespace Engine
class Player;

class RescueCue : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    bool HasFired() const { return m_fired; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    MWAudio::AudioClipReference m_sound;
    Engine::Ref<Engine::ParticleSystem> m_effect; // optional
    Engine::Ref<Engine::MeshRenderer> m_renderer; // optional
    Engine::AssetRef<Engine::Material> m_rescuedMaterial;

    Engine::Ref<Player> m_player;
    bool m_fired = false;
};
