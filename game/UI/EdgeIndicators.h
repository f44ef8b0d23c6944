#pragma once
// The play screen's edge arrows: when play starts it hands the stage's hostages and its tank to
// an OnScreenIndicators, so that an arrow at the screen edge points to each one out of view. A
// hostage's arrow goes when the hostage is freed (or removed); the tank's arrow rests while the
// squad sits in it and goes once it has exploded.

#include "framework/gameplay/Indicators/OnScreenIndicators.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <vector>

class Player;
class Tank;

class EdgeIndicators : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    // Looks for the hostages and the tanks now in play and gives each an arrow (once each).
    void TrackStageTargets();

    size_t TrackedHostages() const { return m_hostages.size(); }
    size_t TrackedTanks() const { return m_tanks.size(); }

protected:
    void Start() override;
    void Update() override;

private:
    void RefreshHostages(MWGameplay::OnScreenIndicators& indicators);
    void RefreshTanks(MWGameplay::OnScreenIndicators& indicators);
    static bool IsWaitingHostage(const Player& player);
    static int32_t RecordIndexOf(const MWGameplay::OnScreenIndicators& indicators,
                                 const Engine::GameObject* target);

    Engine::Ref<MWGameplay::OnScreenIndicators> m_indicators;
    Engine::AssetRef<Engine::GameObject> m_hostageIndicator;
    Engine::AssetRef<Engine::GameObject> m_tankIndicator;

    std::vector<Engine::Ref<Player>> m_hostages;
    std::vector<Engine::Ref<Tank>> m_tanks;
};
