/*
 * Switches between covered and uncovered on two game events, with m_covering as the state and
 * Update as the timeout. The events are held from Awake to OnDestroy.
 */
#include "game/UI/StageTransition.h"

#include "framework/gameplay/Events/GameplayEvents.h"
#include "platform/scene/Time.h"

void StageTransition::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_fade", m_fade);
    fields.Field("m_fadeOutMs", m_fadeOutMs);
    fields.Field("m_maxCoverSeconds", m_maxCoverSeconds);
}

void StageTransition::Awake()
{
    if (m_subscribed)
        return;
    m_subscribed = true;
    GameplayEvents::RestartedGame.Subscribe(this, &StageTransition::OnStageLeft);
    GameplayEvents::LevelGeneratedEvent.Subscribe(this, &StageTransition::OnStageBuilt);
}

void StageTransition::OnDestroy()
{
    if (!m_subscribed)
        return;
    m_subscribed = false;
    GameplayEvents::RestartedGame.Unsubscribe(this, &StageTransition::OnStageLeft);
    GameplayEvents::LevelGeneratedEvent.Unsubscribe(this, &StageTransition::OnStageBuilt);
}

void StageTransition::Update()
{
    // The timeout takes the same path as the event, which clears m_covering, so it fires once per
    // cover. Unscaled time keeps it running while the game is paused.
    if (m_covering && Engine::Time::UnscaledElapsed() - m_coveredSince >= m_maxCoverSeconds)
        OnStageBuilt();
}

void StageTransition::OnStageLeft()
{
    MWGameplay::FadeWidget* fade = m_fade.Get();
    if (!fade)
        return;
    // Set only once a fader is known to exist; leaving again while covered restarts the timeout.
    m_covering = true;
    m_coveredSince = Engine::Time::UnscaledElapsed();
    fade->Fade(MWGameplay::FadeWidget::FadeAction::FADE_IN, {}, MWGameplay::MWEase::Type::NONE, 0, true);
}

void StageTransition::OnStageBuilt()
{
    MWGameplay::FadeWidget* fade = m_fade.Get();
    // A stage built without a cover, or announced after the timeout, starts no second fade.
    if (!fade || !m_covering)
        return;
    m_covering = false;
    fade->Fade(MWGameplay::FadeWidget::FadeAction::FADE_OUT, {}, MWGameplay::MWEase::Type::NONE, m_fadeOutMs,
               true);
}
