/*
 * Polls the Player found in Awake() each LateUpdate until it reads as rescued, then fires once and
 * disables itself. Without a Player it never fires.
 */
#include "game/Audio/RescueCue.h"

#include "game/Audio/SoundThrottle.h"
#include "game/Squad/Player.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

namespace
{
// Two hostages freed together are heard as two.
constexpr float RESCUE_SOUND_SPACING = 0.08f;
} // namespace

void RescueCue::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_sound", m_sound);
    fields.Field("m_effect", m_effect);
    fields.Field("m_renderer", m_renderer);
    fields.Field("m_rescuedMaterial", m_rescuedMaterial);
}

void RescueCue::Awake()
{
    m_player = GetGameObject()->GetComponent<Player>();
}

void RescueCue::LateUpdate()
{
    const Player* player = m_player.Get();
    if (m_fired || !player || !player->IsRescued())
        return;
    m_fired = true;
    // The result is ignored on purpose of the visuals: a hostage whose sound is held back by the
    // spacing still gets its particles and new colour.
    SoundThrottle::TryPlay(m_sound, RESCUE_SOUND_SPACING);
    if (Engine::ParticleSystem* effect = m_effect.Get())
        effect->Play();
    Engine::MeshRenderer* renderer = m_renderer.Get();
    if (Engine::Material* material = m_rescuedMaterial.Get(); renderer && material)
        renderer->SetSharedMaterial(material);
    // Ends the polling; m_fired still prevents a second cue if the component is enabled again.
    SetEnabled(false);
}
