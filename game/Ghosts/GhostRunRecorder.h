#pragma once
// Records the squad leader's run of each stage: the leader point that the joystick moves, in
// the stage's own frame (GhostStage), from the start of play (GameStarted) until the squad is
// gone and the stage ends; when the tank is driven and left, the run notes it (GhostRunEvent).
// A run cut short by a game over or a restart is dropped. Each finished run is written by the
// ghost manager as a new file; then the stage keeps only its fastest run, as ghost number 0.
//
// Sits on the object that carries the GhostManager; without a data folder nothing is recorded.

#include "framework/gameplay/Ghosts/GhostManager.h"
#include "game/Ghosts/GhostStage.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"

#include <optional>
#include <string>

class GhostRunRecorder : public Engine::Behaviour
{
public:
    // Leaves the fastest readable recording of the stage as ghost number 0 and removes the other
    // readable ones. Files that do not read are left as they are.
    static void KeepFastestRun(MWGameplay::GhostManager& manager, const std::string& id);

    bool IsRecording() const { return m_recording; }
    // The id of the stage being recorded; empty when none.
    std::string StageId() const { return m_stage ? m_stage->Id() : std::string(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnGameStarted();
    void OnRestartedGame();
    void Finish();
    void RecordTankChange(MWGameplay::GhostManager& ghosts, bool tankActive);
    // The leader point's position, and its heading turned the way it last moved.
    bool LeaderPose(Engine::Vector3& position);

    std::optional<GhostStage> m_stage;
    bool m_recording = false;
    bool m_tankActive = false;
    Engine::Vector3 m_lastPosition{0.0f, 0.0f, 0.0f};
    Engine::Quaternion m_heading{1.0f, 0.0f, 0.0f, 0.0f};
};
