#pragma once
// The translucent "ghost leader": the squad leader of the stage's fastest earlier run, walking
// its recorded path while the stage is played again. Its GhostPlayer (on the same object)
// drives it; the poses arrive in the stage's own frame and are placed through the frame of the
// stage as it lies now. It moves while the game is being played, hides while the recorded
// squad drove the tank, and goes when the run is over.

#include "framework/gameplay/Ghosts/GhostManager.h"
#include "framework/gameplay/Ghosts/IGhostPlayer.h"
#include "game/Ghosts/GhostStage.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <optional>

namespace MWGameplay
{
class GhostPlayer;
}

class GhostLeader : public Engine::Behaviour, public MWGameplay::IGhostPlayer
{
public:
    void Reflect(Engine::Fields& fields) override;

    // Shows the ghost at the run's first sample and starts its playback from the beginning.
    void Play(const GhostStage& stage, MWGameplay::GhostManager::GhostData run);
    // Hides the ghost and stops its playback.
    void Hide();
    bool IsShown() const;
    MWGameplay::GhostPlayer* Player() const;

    void SetRecordData(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                       const std::vector<MWGameplay::GhostManager::Metadata>* metadata) override;
    void TriggerEvent(int32_t recordedEvent,
                      const std::vector<MWGameplay::GhostManager::Metadata>* metadata) override;
    void Finish() override;
    bool IsMoving() override;
    float RubberBandingValue() override { return 1.0f; }

private:
    void SetBodyShown(bool shown);

    // The figure that is hidden while the recorded squad was in the tank.
    Engine::Ref<Engine::GameObject> m_body;
    std::optional<GhostStage> m_stage;
};
