/*
 * Mirrors the audio service's music setting on two objects without keeping a copy, so a change
 * made elsewhere shows only at the next UpdateVisuals call.
 */
#include "framework/gameplay/Widgets/SoundToggleWidget.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Audio/AudioAccess.h"

namespace MWGameplay
{

void SoundToggleWidget::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_on", m_on);
    fields.Field("m_off", m_off);
}

void SoundToggleWidget::SetObjects(Engine::GameObject* on, Engine::GameObject* off)
{
    m_on = on;
    m_off = off;
}

void SoundToggleWidget::Start()
{
    UpdateVisuals();
}

void SoundToggleWidget::UpdateVisuals()
{
    const MWCore::AudioAccess* audio = MWCore::Atrium::Audio();
    const bool enabled = !audio || audio->MusicEnabled();
    if (Engine::GameObject* on = m_on.Get())
        on->SetActive(enabled);
    if (Engine::GameObject* off = m_off.Get())
        off->SetActive(!enabled);
}

void SoundToggleWidget::OnMusicTooglePressed()
{
    if (MWCore::AudioAccess* audio = MWCore::Atrium::Audio())
    {
        // Music decides for both: with music on and effects off, a press turns both off instead of
        // swapping them.
        const bool enabled = !audio->MusicEnabled();
        audio->SetMusicEnabled(enabled);
        audio->SetSFXEnabled(enabled);
    }
    // Reads the setting back from the service.
    UpdateVisuals();
}

} // namespace MWGameplay
