/*
 * Decides when the ghost leader appears and which run it replays. GameStarted leads to
 * OnGameStarted, which hides any earlier ghost, checks the stage and the switch, takes the fastest
 * run and passes it to the leader from MakeLeader. The events that end play, and the switch being
 * turned off, all end in OnStopped. m_leader is empty until a first run is found, and is then
 * reused from stage to stage.
 */
#include "game/Ghosts/GhostLeaderDirector.h"

#include "framework/core/Events/UIEvents.h"
#include "framework/gameplay/Events/GameplayEvents.h"
#include "framework/gameplay/Ghosts/GhostManager.h"
#include "game/Ghosts/GhostLeader.h"
#include "game/Ghosts/GhostLeaderSettings.h"
#include "game/Ghosts/GhostSettingsSwitch.h"
#include "game/Ghosts/GhostStage.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

using MWGameplay::GhostManager;

GhostLeader* GhostLeaderDirector::Leader() const
{
    return m_leader.Get();
}

void GhostLeaderDirector::Awake()
{
    // Each subscription is undone in OnDestroy with the same event and method, so no event calls
    // into a destroyed director. Keep the two lists in step.
    GameplayEvents::GameStarted.Subscribe(this, &GhostLeaderDirector::OnGameStarted);
    GameplayEvents::RestartedGame.Subscribe(this, &GhostLeaderDirector::OnStopped);
    GameplayEvents::GameOver.Subscribe(this, &GhostLeaderDirector::OnStopped);
    GameplayEvents::StageComplete.Subscribe(this, &GhostLeaderDirector::OnStopped);
    GhostLeaderSettings::Changed.Subscribe(this, &GhostLeaderDirector::OnSwitchChanged);
    MWCore::Events::UIEvents::PopUpShown.Subscribe(this, &GhostLeaderDirector::OnPopUpShown);
}

void GhostLeaderDirector::OnDestroy()
{
    GameplayEvents::GameStarted.Unsubscribe(this, &GhostLeaderDirector::OnGameStarted);
    GameplayEvents::RestartedGame.Unsubscribe(this, &GhostLeaderDirector::OnStopped);
    GameplayEvents::GameOver.Unsubscribe(this, &GhostLeaderDirector::OnStopped);
    GameplayEvents::StageComplete.Unsubscribe(this, &GhostLeaderDirector::OnStopped);
    GhostLeaderSettings::Changed.Unsubscribe(this, &GhostLeaderDirector::OnSwitchChanged);
    MWCore::Events::UIEvents::PopUpShown.Unsubscribe(this, &GhostLeaderDirector::OnPopUpShown);
}

void GhostLeaderDirector::OnPopUpShown(int32_t)
{
    // Runs for whichever pop-up was shown; the count that comes with the event is not used.
    GhostSettingsSwitch::AttachToOpenPopUps();
}

void GhostLeaderDirector::OnGameStarted()
{
    // Hidden first, so that the early returns below cannot leave the previous stage's ghost
    // standing.
    OnStopped();
    GhostManager* ghosts = GhostManager::Instance();
    const std::optional<GhostStage> stage = GhostStage::Current();
    if (!ghosts || !stage || GhostManager::DataFolder().empty() || !GhostLeaderSettings::Enabled())
        return;
    // Index 0 below means the fastest run only because of this sort by time, so the two calls must
    // stay in this order.
    ghosts->SortFiles(stage->Id(), GhostManager::CompareType::TIME);
    std::optional<GhostManager::GhostData> fastest = ghosts->GetAndRemoveGhostData(0);
    if (!fastest)
        return;
    // The leader is made only once there is a run to show, so a stage without one does not load
    // the template.
    if (GhostLeader* leader = MakeLeader())
        leader->Play(*stage, std::move(*fastest));
}

void GhostLeaderDirector::OnStopped()
{
    if (GhostLeader* leader = m_leader.Get())
        leader->Hide();
}

void GhostLeaderDirector::OnSwitchChanged(bool enabled)
{
    // Turning the switch on shows nothing at once; the ghost appears at the next GameStarted.
    if (!enabled)
        OnStopped();
}

GhostLeader* GhostLeaderDirector::MakeLeader()
{
    if (GhostLeader* leader = m_leader.Get())
        return leader;
    Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>(TEMPLATE_PATH);
    Engine::GameObject* copy = original ? Engine::Instantiate(original) : nullptr;
    GhostLeader* leader = copy ? copy->GetComponent<GhostLeader>() : nullptr;
    // Three failures meet here: no template, no copy, or a copy without a GhostLeader. Only the
    // last leaves an object behind, which is destroyed so that it does not stay in the scene.
    if (!leader)
    {
        Engine::Log::Error("GhostLeaderDirector: the template '" + std::string(TEMPLATE_PATH) +
                           "' does not make a ghost leader");
        if (copy)
            Engine::Destroy(copy);
        return nullptr;
    }
    // Kept over stage changes, like the manager that replays into it.
    Engine::DontDestroyOnLoad(copy);
    // Stored only on success, so after a failure the next replay tries the template again.
    m_leader = leader;
    return leader;
}
