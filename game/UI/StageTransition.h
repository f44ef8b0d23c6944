#pragma once
// The cover between stages: when the finished stage is taken away (GameplayEvents::
// RestartedGame) the fader covers the screen at once, and when the next stage has been built
// (LevelGeneratedEvent) it fades out over m_fadeOutMs, in real time, to show the new stage. A
// stage that never announces itself is uncovered after m_maxCoverSeconds of real time, so the
// cover can never stay for good.

#include "framework/gameplay/Widgets/FadeWidget.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>

class StageTransition : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    void OnStageLeft();
    void OnStageBuilt();

    bool IsCovering() const { return m_covering; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<MWGameplay::FadeWidget> m_fade;
    int32_t m_fadeOutMs = 450;
    float m_maxCoverSeconds = 5.0f;
    bool m_covering = false;
    float m_coveredSince = 0.0f;
    bool m_subscribed = false;
};
