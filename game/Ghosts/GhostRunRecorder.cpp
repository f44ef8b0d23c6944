/*
 * Runs a small state machine around m_recording, which OnGameStarted alone can raise, once the
 * manager, the stage and the leader are all found. While it is set, each update either drops the
 * run, finishes it, or passes the leader's pose to the GhostManager in stage coordinates. Finish
 * has the manager write the run and then hands the stage's files to KeepFastestRun.
 */
#include "game/Ghosts/GhostRunRecorder.h"

#include "framework/gameplay/Events/GameplayEvents.h"
#include "game/Flow/GameManager.h"
#include "game/Ghosts/GhostRunEvent.h"
#include "game/Squad/FlockLeader.h"
#include "platform/core/Quat.h"
#include "platform/scene/Transform.h"

#include <limits>
#include <vector>

using MWGameplay::GhostManager;

namespace
{
// Moves shorter than this per update keep the heading: standing still has no direction.
constexpr float GHOST_HEADING_MIN_STEP = 1e-3f;
} // namespace

void GhostRunRecorder::Awake()
{
    GameplayEvents::GameStarted.Subscribe(this, &GhostRunRecorder::OnGameStarted);
    GameplayEvents::RestartedGame.Subscribe(this, &GhostRunRecorder::OnRestartedGame);
}

void GhostRunRecorder::OnDestroy()
{
    GameplayEvents::GameStarted.Unsubscribe(this, &GhostRunRecorder::OnGameStarted);
    GameplayEvents::RestartedGame.Unsubscribe(this, &GhostRunRecorder::OnRestartedGame);
}

void GhostRunRecorder::OnGameStarted()
{
    // Cleared first, so that the early returns below leave nothing recording.
    m_recording = false;
    GhostManager* ghosts = GhostManager::Instance();
    m_stage = GhostStage::Current();
    if (!ghosts || !m_stage || GhostManager::DataFolder().empty())
        return;
    GameManager* game = GameManager::IfExists();
    const FlockLeader* leader = game ? game->PointToFollow.Get() : nullptr;
    if (!leader)
        return;
    m_lastPosition = leader->GetTransform()->Position();
    m_heading = Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    m_tankActive = false;
    // Starting again discards a run cut short by a game over.
    ghosts->StartRecording(m_stage->ToLocal(m_lastPosition), m_stage->ToLocal(m_heading));
    // StartRecording may not take effect, so the manager is asked rather than assumed to record.
    m_recording = ghosts->IsRecording();
}

void GhostRunRecorder::OnRestartedGame()
{
    // The next start discards the unfinished run.
    m_recording = false;
}

void GhostRunRecorder::Update()
{
    // While this flag is set m_stage holds a value, which is why the code below dereferences it
    // unchecked.
    if (!m_recording)
        return;
    GameManager* game = GameManager::IfExists();
    GhostManager* ghosts = GhostManager::IfExists();
    if (!game || !ghosts || !ghosts->IsRecording())
    {
        m_recording = false;
        return;
    }
    // Tested before IsPlaying, so that a stage being completed is finished even if play has
    // already stopped.
    if (game->IsStageEnding() || game->IsStageComplete())
    {
        Finish();
        return;
    }
    if (!game->IsPlaying())
    {
        m_recording = false; // a game over: not a completed run
        return;
    }
    RecordTankChange(*ghosts, game->IsTankActive());
    Engine::Vector3 position;
    // LeaderPose also updates m_heading, so it has to run before the heading is converted.
    if (LeaderPose(position))
        ghosts->Record(m_stage->ToLocal(position), m_stage->ToLocal(m_heading));
}

void GhostRunRecorder::RecordTankChange(GhostManager& ghosts, bool tankActive)
{
    // Only changes are noted. As m_tankActive starts false, a run that begins in the tank notes
    // TANK_DRIVEN on its first recorded update.
    if (tankActive == m_tankActive)
        return;
    m_tankActive = tankActive;
    ghosts.RecordEvent(
        static_cast<int32_t>(tankActive ? GhostRunEvent::TANK_DRIVEN : GhostRunEvent::TANK_LEFT));
}

bool GhostRunRecorder::LeaderPose(Engine::Vector3& position)
{
    GameManager* game = GameManager::IfExists();
    const FlockLeader* leader = game ? game->PointToFollow.Get() : nullptr;
    if (!leader)
        return false;
    position = leader->GetTransform()->Position();
    Engine::Vector3 step = position - m_lastPosition;
    step.y = 0.0f;
    // Both sides are squared, which saves a root: a step of 0.003 by 0.004 gives 0.000025, above
    // 0.000001, and turns the heading. Height was zeroed, so the heading stays level and a purely
    // vertical move does not turn it.
    if (step.x * step.x + step.z * step.z > GHOST_HEADING_MIN_STEP * GHOST_HEADING_MIN_STEP)
        m_heading = Engine::Quat::LookRotation(step);
    m_lastPosition = position;
    return true;
}

void GhostRunRecorder::Finish()
{
    // Cleared before the files are touched, so that later updates of the same stage ending do not
    // finish the run again.
    m_recording = false;
    GhostManager* ghosts = GhostManager::IfExists();
    if (!ghosts || !m_stage)
        return;
    ghosts->FinishRecording(m_stage->Id());
    KeepFastestRun(*ghosts, m_stage->Id());
}

void GhostRunRecorder::KeepFastestRun(GhostManager& manager, const std::string& id)
{
    // The names are those the files are read under, never the names written inside them.
    const int32_t count = manager.FileCount(id);
    std::vector<std::string> readable;
    std::optional<GhostManager::GhostData> fastest;
    std::string fastestName;
    for (int32_t i = 0; i < count; ++i)
    {
        const std::string name = GhostManager::GhostFileName(id, i);
        std::optional<GhostManager::GhostData> data = manager.RetrieveGhostData(name);
        if (!data)
            continue;
        readable.push_back(name);
        // The strict comparison lets the lower number win a tie: times of 42, 38 and 38 seconds
        // pick file 1, which is then written as file 0 before files 1 and 2 are deleted.
        if (!fastest || data->m_recordingTime < fastest->m_recordingTime)
        {
            fastest = std::move(data);
            fastestName = name;
        }
    }
    if (!fastest)
        return;
    const std::string first = GhostManager::GhostFileName(id, 0);
    if (fastestName != first)
    {
        fastest->m_fileName = first;
        if (!GhostManager::WriteGhostData(*fastest, true))
            return; // the slower runs stay rather than leave none
    }
    for (const std::string& name : readable)
        if (name != first)
            GhostManager::DeleteGhostData(name);
}
