#pragma once
// A test world running the real main scene: the game's components registered, the real assets,
// the core services started by the scene's start-up over in-memory preferences with the game's
// buckets (analytics off), and helpers that play the flow as the buttons would.

#include "support/TestWorld.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "framework/core/Startup/Bootstrap.h"

#include "framework/core/UI/ScreenManager.h"
#include "framework/gameplay/Economy/BaseBank.h"
#include "framework/gameplay/Economy/LocalBank.h"
#include "framework/gameplay/Events/GameplayEvents.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/LevelCompleteScreen.h"
#include "game/Flow/StartScreen.h"
#include "game/GameComponents.h"
#include "game/SaveData/ProjectSaveDataInterface.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Squad::Testing
{

class FlowTestWorld : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        RegisterAllComponents();
        Engine::AssetDatabase::SetDefaultRoot();
        Engine::SceneManager::Install();
        MWCore::BootstrapEnvironment environment;
        environment.preferences = &m_prefs;
        environment.saveDataDelegate = &m_buckets;
        environment.analyticsEnabled = false;
        MWCore::Bootstrap::SetEnvironment(std::move(environment));
        RecordMilestones();
    }

    // A main scene without a level manager: the services, the screens, the bank and the game
    // manager; no stage is loaded, the flow still runs. Runs its first frame.
    void MakeMainSceneWithoutStages()
    {
        Engine::GameObject::Create("Bootstrap")->AddComponent<MWCore::Bootstrap>();
        Engine::GameObject::Create("UI")->AddComponent<MWUserInterface::ScreenManager>()->SetRootCanvas(
            Engine::GameObject::Create("Canvas"));
        Engine::GameObject::Create("Bank")->AddComponent<MWGameplay::LocalBank>();
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        Frame();
    }

    // Loads the main scene and runs until its first stage has loaded.
    void StartMainScene()
    {
        Engine::SceneManager::LoadScene("MainScene");
        Frame();
        ASSERT_NE(Manager(), nullptr);
        RunUntilStageLoaded();
    }

    void RunUntilStageLoaded()
    {
        for (int i = 0; i < 10 && !Manager()->IsStageLoaded(); ++i)
            Frame();
        ASSERT_TRUE(Manager()->IsStageLoaded());
    }

    // Start button, the squad gone, and the stage-end delay run out.
    void PlayStageToTheEnd()
    {
        Top<StartScreen>()->StartGame();
        Frame();
        Manager()->Win();
        RunSeconds(GameManager::STAGE_END_DELAY_SECONDS + 0.1);
    }

    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds / 0.02) + 1); }

    // The reward button of the level-complete screen (the screen needs its first update).
    void PressReward()
    {
        LevelCompleteScreen* screen = Top<LevelCompleteScreen>();
        ASSERT_NE(screen, nullptr);
        VideoEarningsButtons* buttons =
            screen->GetGameObject()->GetComponentInChildren<VideoEarningsButtons>();
        ASSERT_NE(buttons, nullptr);
        buttons->OnCollectPressed();
    }

    static GameManager* Manager() { return GameManager::Exist() ? GameManager::Instance() : nullptr; }
    template <class T> static T* Top()
    {
        MWUserInterface::ScreenManager* screens = MWUserInterface::ScreenManager::Instance();
        return screens ? dynamic_cast<T*>(screens->GetCurrentScreen()) : nullptr;
    }
    static bool Loaded(const char* scene) { return Engine::SceneManager::GetSceneByName(scene).IsValid(); }
    static int64_t Coins() { return MWGameplay::BaseBank::Instance()->Money(); }
    // Once the main scene has started the core services.
    static MWCore::ProgressManagerAccess& Progress()
    {
        return *MWCore::Atrium::GameCore()->ProgressManager();
    }

    // The milestones sent since the last Clear, in order.
    std::vector<std::string> m_milestones;

private:
    void RecordMilestones()
    {
        struct Watched
        {
            Engine::Event<>& event;
            const char* name;
        };
        const Watched watched[] = {
            {GameplayEvents::GameStarted, "GameStarted"},
            {GameplayEvents::LevelComplete, "LevelComplete"},
            {GameplayEvents::StageComplete, "StageComplete"},
            {GameplayEvents::RestartedGame, "RestartedGame"},
            {GameplayEvents::GameOver, "GameOver"},
        };
        for (const Watched& w : watched)
            w.event.Subscribe([this, name = w.name] { m_milestones.emplace_back(name); });
    }

    ProjectSaveDataInterface m_buckets;
};

} // namespace Squad::Testing
