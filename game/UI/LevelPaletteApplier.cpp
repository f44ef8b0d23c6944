/*
 * Subscribes to the stage-built event from Awake to OnDestroy and, when it fires, writes the
 * current level's palette to the main camera and the sun. ApplyLevel does the writing and can also
 * be called directly with a level index.
 */
#include "game/UI/LevelPaletteApplier.h"

#include "framework/gameplay/Behaviours/SimplePaletteManager.h"
#include "framework/gameplay/Events/GameplayEvents.h"
#include "framework/gameplay/Levels/LevelManager.h"
#include "game/UI/LevelPalette.h"
#include "platform/render/Camera.h"

void LevelPaletteApplier::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_sun", m_sun);
}

void LevelPaletteApplier::Awake()
{
    if (m_subscribed)
        return;
    m_subscribed = true;
    GameplayEvents::LevelGeneratedEvent.Subscribe(this, &LevelPaletteApplier::OnStageBuilt);
}

void LevelPaletteApplier::OnDestroy()
{
    // Undoes the subscription only if Awake made one, so the event does not keep calling a
    // destroyed object.
    if (!m_subscribed)
        return;
    m_subscribed = false;
    GameplayEvents::LevelGeneratedEvent.Unsubscribe(this, &LevelPaletteApplier::OnStageBuilt);
}

void LevelPaletteApplier::OnStageBuilt()
{
    if (const LevelManager* levels = LevelManager::IfExists())
        ApplyLevel(levels->ReturnCurrentlevel());
}

bool LevelPaletteApplier::ApplyLevel(int32_t levelIndex)
{
    MWGameplay::SimplePaletteManager* palettes = MWGameplay::SimplePaletteManager::IfExists();
    // The cast gives null for a missing palette and for one of another type, so both leave the
    // scene's colours as they were.
    const auto* palette =
        palettes ? dynamic_cast<const LevelPalette*>(palettes->GetPaletteForLevel(levelIndex)) : nullptr;
    if (!palette)
        return false;
    // Camera and sun are each optional: a missing one is passed over and the result is still true.
    if (Engine::Camera* camera = Engine::Camera::Main())
        camera->SetBackgroundColor(palette->m_skyColour);
    if (Engine::Light* sun = m_sun.Get())
    {
        sun->SetColor(palette->m_sunColour);
        sun->SetIntensity(palette->m_sunIntensity);
    }
    return true;
}
