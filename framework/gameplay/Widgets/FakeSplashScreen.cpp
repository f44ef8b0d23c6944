/*
 * Covers the screen from Awake until the level-generated event destroys the whole object, with
 * m_subscribed pairing each subscription with one removal.
 */
#include "framework/gameplay/Widgets/FakeSplashScreen.h"

#include "framework/gameplay/Events/GameplayEvents.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace MWGameplay
{

void FakeSplashScreen::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_loadingText", m_loadingText);
    fields.Field("m_canvasGroup", m_canvasGroup);
}

void FakeSplashScreen::Awake()
{
    if (Engine::CanvasGroup* group = m_canvasGroup.Get())
        group->SetAlpha(1.0f);
    // The flag keeps a repeated Awake from subscribing twice.
    if (!m_subscribed)
        GameplayEvents::LevelGeneratedEvent.Subscribe(this, &FakeSplashScreen::HandleLevelGeneratedEvent);
    m_subscribed = true;
}

void FakeSplashScreen::HandleLevelGeneratedEvent()
{
    Engine::Destroy(GetGameObject());
}

void FakeSplashScreen::OnDestroy()
{
    // Removes the handler however the object goes, so the event keeps no pointer to a destroyed
    // widget.
    if (m_subscribed)
        GameplayEvents::LevelGeneratedEvent.Unsubscribe(this, &FakeSplashScreen::HandleLevelGeneratedEvent);
    m_subscribed = false;
}

} // namespace MWGameplay
