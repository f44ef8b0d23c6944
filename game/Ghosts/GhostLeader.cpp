/*
 * Replays a recorded run as a figure in the stage as it lies now. Play places the object at the
 * first sample, registers itself with the GhostPlayer and hands over the run; poses, events and
 * the end of the run then come back through the IGhostPlayer overrides. m_stage, set in Play,
 * turns recorded poses into world ones. The body is switched apart from the whole object, so
 * playback can go on while the figure is hidden.
 */
#include "game/Ghosts/GhostLeader.h"

#include "framework/gameplay/Ghosts/GhostPlayer.h"
#include "game/Flow/GameManager.h"
#include "game/Ghosts/GhostRunEvent.h"
#include "platform/scene/Transform.h"

void GhostLeader::Reflect(Engine::Fields& fields)
{
    fields.Field("m_body", m_body);
}

MWGameplay::GhostPlayer* GhostLeader::Player() const
{
    return GetGameObject()->GetComponent<MWGameplay::GhostPlayer>();
}

void GhostLeader::Play(const GhostStage& stage, MWGameplay::GhostManager::GhostData run)
{
    MWGameplay::GhostPlayer* player = Player();
    // An empty run has to stop here, since front() below needs a frame.
    if (!player || run.m_frames.empty())
        return;
    m_stage = stage;
    const MWGameplay::GhostManager::Frame& first = run.m_frames.front();
    GetTransform()->SetPositionAndRotation(stage.ToWorld(first.position), stage.ToWorld(first.rotation));
    GetGameObject()->SetActive(true);
    // The run before may have ended with the squad in the tank, which leaves the body hidden.
    SetBodyShown(true);
    player->RegisterAIController(this);
    // The run is moved away here, so neither it nor the reference to its first frame may be read
    // afterwards.
    player->StartPlayback(std::move(run));
    // From the start of the run, blending in from where the ghost now stands: its first sample.
    player->GameplayEvents_RestartedGame();
}

void GhostLeader::Hide()
{
    GetGameObject()->SetActive(false);
}

bool GhostLeader::IsShown() const
{
    return GetGameObject()->ActiveInHierarchy();
}

void GhostLeader::SetRecordData(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                const std::vector<MWGameplay::GhostManager::Metadata>*)
{
    // Before the first Play there is no stage frame to place a pose in, so it is dropped.
    if (m_stage)
        GetTransform()->SetPositionAndRotation(m_stage->ToWorld(position), m_stage->ToWorld(rotation));
}

void GhostLeader::TriggerEvent(int32_t recordedEvent, const std::vector<MWGameplay::GhostManager::Metadata>*)
{
    // Other recorded events leave the body as it is.
    if (recordedEvent == static_cast<int32_t>(GhostRunEvent::TANK_DRIVEN))
        SetBodyShown(false);
    else if (recordedEvent == static_cast<int32_t>(GhostRunEvent::TANK_LEFT))
        SetBodyShown(true);
}

void GhostLeader::Finish()
{
    Hide();
}

bool GhostLeader::IsMoving()
{
    const GameManager* game = GameManager::IfExists();
    // No game manager counts as not playing, so the ghost stands still.
    return game && game->IsPlaying();
}

void GhostLeader::SetBodyShown(bool shown)
{
    if (Engine::GameObject* body = m_body.Get())
        body->SetActive(shown);
}
