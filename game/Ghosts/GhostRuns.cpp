/*
 * Builds one holder object that outlives scene loads and fits it with the ghost components, adding
 * a manager only when none exists, so that one already present stays in use.
 */
#include "game/Ghosts/GhostRuns.h"

#include "framework/gameplay/Ghosts/GhostManager.h"
#include "game/Ghosts/GhostLeaderDirector.h"
#include "game/Ghosts/GhostRunRecorder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

Engine::GameObject* GhostRuns::Start()
{
    Engine::GameObject* holder = Engine::GameObject::Create(OBJECT_NAME);
    Engine::DontDestroyOnLoad(holder);
    if (!MWGameplay::GhostManager::IfExists())
        holder->AddComponent<MWGameplay::GhostManager>();
    holder->AddComponent<GhostRunRecorder>();
    holder->AddComponent<GhostLeaderDirector>();
    return holder;
}
