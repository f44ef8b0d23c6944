/*
 * Plays the game's flow from the start button through the stage end, the reward and the restart,
 * and checks the milestones sent, the progress, the coins, the loaded scenes and the screen on
 * top. The steps depend on their order: StartGame needs a loaded stage, Win and GameOver need a
 * stage in play, and a restart is taken once per stage end. Win begins a delay of four seconds of
 * game time, and a restart needs two frames to unload one stage and load the next, so the tests
 * step frames between a call and its effect. One fixture runs the real main scene, the other a
 * scene with no stages to load.
 */
#include "game/Flow/FlowTestWorld.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"

#include <array>

#include "framework/core/Events/GameCoreEvents.h"
#include "framework/core/Progress/ProgressManager.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "framework/gameplay/Economy/LocalBank.h"
#include "game/Flow/GameOverScreen.h"
#include "game/Flow/GameScreen.h"
#include "game/Flow/GameScreenManager.h"
#include "game/Flow/LevelSelectScreen.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"

#include <variant>

using Strings = std::vector<std::string>;

namespace
{
// What a new process would find: a store over a copy of what the preferences last saved.
struct SavedState
{
    // The store is tied to the copy while that is still empty, so the copy has to be filled before
    // Initialise. Strings and 32-bit integers are carried over; a value of another type is
    // skipped.
    explicit SavedState(const Engine::MemoryPreferences& preferences) : store(copy)
    {
        for (const auto& [key, value] : preferences.SavedCopy())
            if (const std::string* text = std::get_if<std::string>(&value))
                copy.SetString(key, *text);
            else if (const int32_t* number = std::get_if<int32_t>(&value))
                copy.SetInt(key, *number);
        store.Initialise(&buckets);
    }

    // Declaration order matters: the copy and the buckets are built before the store that uses
    // them and are destroyed after it.
    Engine::MemoryPreferences copy;
    ProjectSaveDataInterface buckets;
    MWCore::SaveData::SaveDataManager store;
};

class GameManagerFlowTest : public Squad::Testing::FlowTestWorld
{
protected:
    void SetUp() override
    {
        FlowTestWorld::SetUp();
        StartMainScene();
        // Drops whatever start-up sent, so a test's expected list begins with its own first step.
        m_milestones.clear();
    }

    std::unique_ptr<SavedState> m_saved;
    // Each call takes a new snapshot and frees the one before, so a reference from an earlier call
    // must not be kept.
    SavedState& Saved()
    {
        m_saved = std::make_unique<SavedState>(m_prefs);
        return *m_saved;
    }
};

TEST_F(GameManagerFlowTest, PlaysStageAfterStageAcrossLevels)
{
    // One row per stage played, in order; each row starts from the progress and the scene that the
    // row before left behind. The rewards in the table equal 100 times (levelAfter + 1), for
    // example 300 for level 2.
    struct Stage
    {
        const char* scene;
        Strings milestones;
        int64_t reward;
        int32_t levelAfter, stageAfter;
        const char* next;
    };
    // Level 0 has two stages, level 1 one, level 2 two; the reward is read after the completion.
    const Stage stages[] = {
        {"Stage-1", {"GameStarted", "StageComplete"}, 100, 0, 1, "Stage-2"},
        {"Stage-2", {"GameStarted", "LevelComplete", "StageComplete"}, 200, 1, 0, "Stage-3"},
        {"Stage-3", {"GameStarted", "LevelComplete", "StageComplete"}, 300, 2, 0, "Stage-2"},
        {"Stage-2", {"GameStarted", "StageComplete"}, 300, 2, 1, "Stage-3"},
        // Level 2's last stage leads on to level 3, the first on sand.
        {"Stage-3", {"GameStarted", "LevelComplete", "StageComplete"}, 400, 3, 0, "Stage-4"},
    };
    int64_t coins = 0;
    for (const Stage& stage : stages)
    {
        SCOPED_TRACE(stage.scene);
        ASSERT_TRUE(Loaded(stage.scene));
        ASSERT_NE(Top<StartScreen>(), nullptr);
        // The restart at the end of the round before has added RestartedGame, which is not part of
        // this stage's list.
        m_milestones.clear();

        PlayStageToTheEnd();

        EXPECT_EQ(m_milestones, stage.milestones);
        EXPECT_EQ(Progress().GetCurrentLevel(), stage.levelAfter);
        EXPECT_EQ(Progress().GetCurrentStage(), stage.stageAfter);
        ASSERT_NE(Top<LevelCompleteScreen>(), nullptr);
        EXPECT_EQ(Top<LevelCompleteScreen>()->RewardAmount(), stage.reward);

        PressReward();
        // The bank is compared with a running total, which goes 100, 300, 600, 900, 1300 over the
        // five rows. A reward paid twice or left out shows in the row where it happens.
        coins += stage.reward;
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(m_milestones.back(), "RestartedGame");
        RunUntilStageLoaded();
        // Stage names recur across levels, so copies are counted by name. In these rows a stage
        // never leads to itself and the count must be 0; a row that did would expect 1, the fresh
        // copy.
        int copies = 0;
        for (int32_t i = 0; i < Engine::SceneManager::SceneCount(); ++i)
            copies += Engine::SceneManager::GetSceneAt(i).Name() == stage.scene ? 1 : 0;
        EXPECT_TRUE(Loaded(stage.next));
        EXPECT_EQ(copies, std::string(stage.scene) == stage.next ? 1 : 0) << "the played copy is gone";
    }
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::WARNING), 0u);
}

TEST_F(GameManagerFlowTest, StartGameWaitsForTheStageAndCountsOncePerStage)
{
    PlayStageToTheEnd();
    PressReward();
    // The unload and the reload of the next stage take two frames; the start button does
    // nothing meanwhile, since the next stage's enemies would miss GameStarted.
    m_milestones.clear();
    // An accepted press would add GameStarted to the cleared list, so the list staying empty shows
    // that the presses before the load were ignored.
    while (!Manager()->IsStageLoaded())
    {
        Top<StartScreen>()->StartGame();
        Frame();
    }
    EXPECT_TRUE(m_milestones.empty());
    ASSERT_NE(Top<StartScreen>(), nullptr);

    int stagesStarted = 0;
    MWGameCore::Events::GameCoreEvents::GameStageStarted.Subscribe([&] { ++stagesStarted; });
    // The second start comes while the stage is already in play. It is refused, so both the
    // milestone and the core event are seen once.
    Top<StartScreen>()->StartGame();
    Manager()->StartGame();
    EXPECT_EQ(m_milestones, Strings{"GameStarted"});
    EXPECT_EQ(stagesStarted, 1);
    Frame();
    EXPECT_NE(Top<GameScreen>(), nullptr);
}

TEST_F(GameManagerFlowTest, ManyWinsEndTheStageOnceFourSecondsOfScaledTimeLater)
{
    Manager()->Win(); // before the start: nothing is being played yet
    EXPECT_FALSE(Manager()->IsStageEnding());

    Top<StartScreen>()->StartGame();
    // At half speed the four seconds of game time take about eight seconds of frames.
    Engine::Time::SetTimeScale(0.5f);
    // Five wins within one frame and a sixth a frame later cover repeats both before and after
    // time has moved on.
    for (int i = 0; i < 5; ++i)
        Manager()->Win();
    Frame();
    Manager()->Win();

    RunSeconds(7.8); // 3.9 s of game time
    EXPECT_TRUE(Manager()->IsStageEnding());
    EXPECT_EQ(Top<LevelCompleteScreen>(), nullptr);
    // Brings game time from about 3.9 s to about 4.1 s, past the delay.
    RunSeconds(0.4);
    EXPECT_NE(Top<LevelCompleteScreen>(), nullptr);
    // Leaves time for a second stage end to arrive, had a repeated Win started one. It would show
    // as another StageComplete and a further step of progress.
    RunSeconds(10.0);
    EXPECT_EQ(m_milestones, (Strings{"GameStarted", "StageComplete"}));
    EXPECT_EQ(Progress().GetCurrentStage(), 1);
}

TEST_F(GameManagerFlowTest, ALaterWinNeitherStartsASecondEndNorMovesIt)
{
    Top<StartScreen>()->StartGame();
    Frame();
    Manager()->Win();
    RunSeconds(2.0);
    ASSERT_TRUE(Manager()->IsStageEnding());
    // The routine count shows at once whether the second Win started a delay of its own, without
    // waiting for its outcome.
    const size_t routinesBefore = World().Routines().Count();
    Manager()->Win();
    EXPECT_EQ(World().Routines().Count(), routinesBefore) << "the second Win started a routine";

    // Had the second Win moved the end, it would come 6 s after the first one, and the check at
    // 4.1 s below would fail.
    RunSeconds(1.9); // 3.9 s after the first Win
    EXPECT_EQ(Top<LevelCompleteScreen>(), nullptr);
    RunSeconds(0.2);
    EXPECT_NE(Top<LevelCompleteScreen>(), nullptr) << "the end comes 4 s after the first Win";
    RunSeconds(10.0);
    EXPECT_EQ(m_milestones, (Strings{"GameStarted", "StageComplete"}));
    EXPECT_EQ(Progress().GetCurrentStage(), 1);
}

TEST_F(GameManagerFlowTest, AGameOverEndsPlayAndTheStartButtonPlaysTheStageAgain)
{
    Top<StartScreen>()->StartGame();
    Frame();
    Manager()->GameOver();
    EXPECT_FALSE(Manager()->IsPlaying());
    EXPECT_EQ(m_milestones, (Strings{"GameStarted", "GameOver"}));
    Manager()->Win(); // the squad is gone after play ended: nothing to end any more
    EXPECT_FALSE(Manager()->IsStageEnding());
    Frame();
    ASSERT_NE(Top<GameOverScreen>(), nullptr);

    Top<GameOverScreen>()->ResetGame(); // the start screen, the stage not loaded again
    Frame();
    // Runs a whole stage-end delay, so an end wrongly begun by the Win above would have put its
    // screen on top by now.
    RunSeconds(GameManager::STAGE_END_DELAY_SECONDS + 0.1);
    ASSERT_NE(Top<StartScreen>(), nullptr) << "no stage end may cover the start screen";
    EXPECT_TRUE(Loaded("Stage-1"));

    m_milestones.clear();
    // A game over does not complete the stage, so the same loaded copy may be started again
    // without a restart.
    Top<StartScreen>()->StartGame();
    EXPECT_TRUE(Manager()->IsPlaying());
    EXPECT_EQ(m_milestones, Strings{"GameStarted"});
    Frame();
    EXPECT_NE(Top<GameScreen>(), nullptr);

    Manager()->Win();
    RunSeconds(GameManager::STAGE_END_DELAY_SECONDS + 0.1);
    EXPECT_NE(Top<LevelCompleteScreen>(), nullptr);
    EXPECT_EQ(m_milestones, (Strings{"GameStarted", "StageComplete"}));
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::WARNING), 0u);
}

TEST_F(GameManagerFlowTest, ARefusedStepSaysWhyAndChangesNothing)
{
    // Through a stage's life, each refused step is tried in the state the steps before it left.
    int started = 0;
    GameplayEvents::GameStarted.Subscribe([&] { ++started; });
    // Takes a GameManager method and calls it directly, past the screens. The log is cleared
    // first, so the expected warning must come from this very call, and the milestones and the
    // start count are compared with their values just before it.
    const auto check = [&](const char* what, void (GameManager::*step)(), const char* reason)
    {
        SCOPED_TRACE(what);
        m_log.Clear();
        const int startedBefore = started;
        const Strings milestonesBefore = m_milestones;
        (Manager()->*step)();
        EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, reason)) << "expected: " << reason;
        EXPECT_EQ(m_milestones, milestonesBefore);
        EXPECT_EQ(started, startedBefore);
    };
    check("game over before play", &GameManager::GameOver, "GameOver ignored: no stage is being played");
    Manager()->StartGame();
    check("start while playing", &GameManager::StartGame, "StartGame ignored: already playing");
    Manager()->Win();
    check("start while ending", &GameManager::StartGame, "StartGame ignored: the stage is already ending");
    check("game over while ending", &GameManager::GameOver, "GameOver ignored: the stage is already ending");
    RunSeconds(GameManager::STAGE_END_DELAY_SECONDS + 0.1);
    ASSERT_TRUE(Manager()->IsStageComplete());
    check("start after the end", &GameManager::StartGame, "StartGame ignored: the stage already ended");
    // No frame runs after this call, so the old stage is still waiting to be unloaded and the next
    // one has not been asked for. That is the state the last check needs.
    Manager()->Restart();
    ASSERT_FALSE(Manager()->IsStageLoaded());
    check("start before the next stage loaded", &GameManager::StartGame,
          "StartGame ignored: the stage has not loaded yet");
}

TEST_F(GameManagerFlowTest, RestartShowsTheStartScreenAndLoadsTheNextStageAfterTheUnload)
{
    PlayStageToTheEnd();
    Frame(); // the level-complete screen offers its reward at its first update
    bool startScreenWhenRestarted = false;
    // The screen is sampled inside the handler, because a look after the press could not tell
    // whether the start screen came before or after the event.
    GameplayEvents::RestartedGame.Subscribe([&]
                                            { startScreenWhenRestarted = Top<StartScreen>() != nullptr; });

    // Unloads are noted with a minus and loads with a plus in one list, which shows their order.
    // Stage-1 was loaded before the handlers were added, so its load is not in it.
    Strings sceneChanges;
    Engine::SceneManager::SceneUnloaded.Subscribe([&](Engine::Scene, const std::string& name)
                                                  { sceneChanges.push_back("-" + name); });
    Engine::SceneManager::SceneLoaded.Subscribe([&](Engine::Scene scene)
                                                { sceneChanges.push_back("+" + scene.Name()); });

    PressReward();
    EXPECT_TRUE(startScreenWhenRestarted);
    EXPECT_TRUE(Loaded("Stage-1")) << "unloads are carried out in the next frame";
    EXPECT_FALSE(Manager()->IsStageLoaded());

    Frame();
    // The unload calls back in a frame of its own; the next stage, asked for then, comes up
    // and calls back in the frame after.
    EXPECT_EQ(sceneChanges, (Strings{"-Stage-1"}));
    EXPECT_FALSE(Manager()->IsStageLoaded());
    Frame();
    EXPECT_EQ(sceneChanges, (Strings{"-Stage-1", "+Stage-2"}));
    EXPECT_TRUE(Manager()->IsStageLoaded());
    EXPECT_NE(Top<StartScreen>(), nullptr);
}

TEST_F(GameManagerFlowTest, TheRewardAndTheRestartAreTakenOncePerStageEndAndSavedAtOnce)
{
    PlayStageToTheEnd();
    // The completion is durable before any reward is paid.
    EXPECT_EQ(Saved().store.GetInt(MWGameCore::Progress::ProgressManager::STAGE_INDEX_KEY, {}, -1), 1);

    Frame();
    int restarts = 0;
    GameplayEvents::RestartedGame.Subscribe([&] { ++restarts; });
    // Fetched once and kept, because after the first press the start screen is on top and the
    // second press could no longer find the buttons through Top.
    VideoEarningsButtons* buttons =
        Top<LevelCompleteScreen>()->GetGameObject()->GetComponentInChildren<VideoEarningsButtons>();
    buttons->OnCollectPressed();
    buttons->OnCollectPressed(); // a double tap, before the replaced screen is gone
    Manager()->Restart();
    // One frame more than the unload and the load need, so a second restart would have had time to
    // leave an extra stage copy behind.
    Frames(3);

    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(Coins(), 100);
    // Read from a snapshot of the saved preferences, so the coins must have been written out and
    // not just held in the bank. The default of -1 tells a missing key from a stored amount.
    EXPECT_EQ(Saved().store.GetLong(MWGameplay::LocalBank::MONEY_KEY, {}, -1), 100);
    EXPECT_EQ(Progress().GetCurrentStage(), 1) << "the button does not advance the progress";
    EXPECT_EQ(Engine::SceneManager::SceneCount(), 2) << "the main scene and one copy of the next stage";
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "Restart ignored"));
}

TEST_F(GameManagerFlowTest, ASecondStageOfTheSessionAlsoEnds)
{
    PlayStageToTheEnd();
    PressReward();
    RunUntilStageLoaded();
    m_milestones.clear();

    // The flags of the first stage's end must have been reset by now, or this start or this Win
    // would be refused. Stage-2 is the last stage of its level, hence the added LevelComplete.
    PlayStageToTheEnd();
    EXPECT_EQ(m_milestones, (Strings{"GameStarted", "LevelComplete", "StageComplete"}));
    EXPECT_NE(Top<LevelCompleteScreen>(), nullptr);
}
} // namespace

namespace
{
// A main scene without a level manager: no stage is loaded, the flow still runs.
class FlowWithoutLevelsTest : public Squad::Testing::FlowTestWorld
{
protected:
    void SetUp() override
    {
        FlowTestWorld::SetUp();
        MakeMainSceneWithoutStages();
    }
};

TEST_F(FlowWithoutLevelsTest, StagesStartAndEndWithNothingToLoad)
{
    // The second round shows that a restart makes the flow playable again even though no scene
    // load calls back. The stage counts as loaded right away, with no frame in between.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        EXPECT_TRUE(Manager()->IsStageLoaded());
        PlayStageToTheEnd();
        ASSERT_NE(Top<LevelCompleteScreen>(), nullptr);
        PressReward();
        EXPECT_NE(Top<StartScreen>(), nullptr);
    }
    // The list is not cleared between the rounds, so it holds both in full; likewise the coins are
    // two rewards of 100.
    EXPECT_EQ(m_milestones, (Strings{"GameStarted", "StageComplete", "RestartedGame", "GameStarted",
                                     "StageComplete", "RestartedGame"}));
    EXPECT_EQ(Coins(), 200);
}
} // namespace

TEST_F(GameManagerFlowTest, ATapOnTheStartButtonStartsPlay)
{
    RunUntilStageLoaded();
    StartScreen* screen = Top<StartScreen>();
    ASSERT_NE(screen, nullptr);
    Engine::Button* button = screen->GetGameObject()->GetComponentInChildren<Engine::Button>();
    ASSERT_NE(button, nullptr) << "the start screen template has a button";
    Frame(); // lays the canvas out

    // Root canvases map world space to screen pixels, so the button's centre is a screen point.
    std::array<Engine::Vector3, 4> corners;
    button->GetGameObject()->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 200) and
    // (300, 260) give (200, 230).
    Engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    // Press and release at the same point with the same pointer make a click. Going through the
    // event system tests the layout and the hit as well as the button's handler.
    Engine::UiEventSystem::Get().PointerDown(0, centre);
    Engine::UiEventSystem::Get().PointerUp(0, centre);
    EXPECT_TRUE(Manager()->IsPlaying());
    EXPECT_EQ(m_milestones, Strings{"GameStarted"});
}

namespace
{
// Taps a screen's first button as its authored on-click list would run.
void TapFirstButton(MWUserInterface::Screen* screen)
{
    // A failed assertion in this helper leaves just the helper, and the calling test carries on
    // with its next line.
    ASSERT_NE(screen, nullptr);
    Engine::Button* button = screen->GetGameObject()->GetComponentInChildren<Engine::Button>();
    ASSERT_NE(button, nullptr) << screen->GetGameObject()->Name() << " has a button";
    ASSERT_EQ(button->OnClickBindings().Count(), 1u) << "bound in the template";
    // Runs the list bound in the template and not a simulated touch, so a missing or wrong binding
    // can't be hidden by layout or by a listener added in code.
    button->OnClickBindings().Invoke();
}
} // namespace

TEST_F(GameManagerFlowTest, TheFlowScreensButtonsAreBoundInTheirTemplates)
{
    RunUntilStageLoaded();
    TapFirstButton(Top<StartScreen>());
    EXPECT_TRUE(Manager()->IsPlaying());

    Manager()->Win();
    RunSeconds(GameManager::STAGE_END_DELAY_SECONDS + 0.1);
    LevelCompleteScreen* complete = Top<LevelCompleteScreen>();
    ASSERT_NE(complete, nullptr);
    ASSERT_NE(complete->RewardText(), nullptr);
    RunSeconds(1.0); // the reward counts up from 0
    std::string expected = "+";
    expected += std::to_string(complete->RewardAmount());
    EXPECT_EQ(complete->RewardText()->GetText(), expected);
    TapFirstButton(complete); // collect
    // No frame has run since the tap, so the replaced screen still exists and its amount can be
    // read.
    EXPECT_EQ(Coins(), complete->RewardAmount());
    RunUntilStageLoaded();
    ASSERT_NE(Top<StartScreen>(), nullptr);

    TapFirstButton(Top<StartScreen>());
    Frame();
    Manager()->GameOver();
    Frame();
    TapFirstButton(Top<GameOverScreen>()); // try again
    Frame();
    EXPECT_NE(Top<StartScreen>(), nullptr);

    // The level select screen is pushed directly, on top of the start screen, so its back button
    // has a screen to return to.
    GameScreenManager::PushScreen(GameScreenManager::ScreenID::LEVEL_SELECT, false);
    ASSERT_NE(Top<LevelSelectScreen>(), nullptr);
    TapFirstButton(Top<LevelSelectScreen>()); // back
    Frame();
    EXPECT_NE(Top<StartScreen>(), nullptr);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}
