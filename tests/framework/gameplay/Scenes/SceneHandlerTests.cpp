/*
 * Loads small test scenes through the scene handler and checks when scenarios complete, where they
 * are placed and what unloading removes. Loads and unloads are only requested by the call; scenes
 * appear, roots register and callbacks run in a later frame, so the tests run frames before
 * looking. A scenario is known by its key, under which the handler keeps its own scene copies and
 * the roots found in them. Placement carries over from one scenario to the next: each normally
 * begins where the last one ended, so the order of loads within a test decides the expected
 * coordinates.
 */
#include "support/TestWorld.h"

#include "framework/gameplay/GameplayComponents.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "framework/gameplay/Scenes/SceneRoot.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Quat.h"
#include "platform/engine/EngineComponents.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

#include <string>
#include <vector>

using Engine::Vector3;
using MWGameplay::SceneHandler;
using MWGameplay::SceneRoot;

namespace
{
class SceneHandlerTest : public Squad::Testing::TestWorld
{
protected:
    // Component types are registered and the asset root is set before any scene is requested,
    // since loading a scene depends on both. The handler is fetched last, when the world and the
    // scene manager are in place.
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::RegisterEngineComponents();
        MWGameplay::RegisterGameplayComponents();
        Engine::AssetDatabase::SetRoot(std::string(SQUAD_TEST_DATA_DIR) + "/levels");
        Engine::SceneManager::Install();
        m_handler = SceneHandler::Instance();
    }
    // The asset root is static state that outlives the fixture. It goes back to the default after
    // the world is down, so later tests do not look in the level folder.
    void TearDown() override
    {
        TestWorld::TearDown();
        Engine::AssetDatabase::SetDefaultRoot();
    }

    // Counts by name because the same scene can be loaded several times at once, once for each
    // scenario that uses it.
    static int LoadedCopies(const std::string& name)
    {
        int copies = 0;
        for (int32_t i = 0; i < Engine::SceneManager::SceneCount(); ++i)
            copies += Engine::SceneManager::GetSceneAt(i).Name() == name ? 1 : 0;
        return copies;
    }

    // Loads the scenario and lets it come up; the world start points of its roots.
    std::vector<Vector3> LoadAndPlace(const std::string& key, const std::vector<std::string>& scenes,
                                      bool resetPosition = false, bool keepSamePos = false)
    {
        // The call only starts the load, and the frame after it brings the scenes up and places
        // their roots. The empty braces pass no callback.
        EXPECT_TRUE(m_handler->LoadScenario(key, scenes, {}, resetPosition, keepSamePos));
        Frame();
        std::vector<Vector3> starts;
        // Scenes without a root add nothing here, so the result can be shorter than the list of
        // scenes. The start point is added without turning it, which fits roots that still face
        // +Z.
        for (const Engine::Ref<SceneRoot>& root : m_handler->GetAllRootsForScenario(key))
            starts.push_back(root->GetTransform()->Position() + root->StartPoint());
        return starts;
    }

    SceneHandler* m_handler = nullptr;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(SceneHandlerTest, CallsBackOnceWhenEverySceneOfTheScenarioHasLoaded)
{
    int calls = 0;
    int loadedWhenCalled = 0;
    // Counting the copies inside the callback shows that both scenes were already there when it
    // ran, not merely by the end of the test.
    m_handler->LoadScenario("l0s0", {"Stage-A", "Stage-B"},
                            [&]
                            {
                                ++calls;
                                loadedWhenCalled = LoadedCopies("Stage-A") + LoadedCopies("Stage-B");
                            });
    EXPECT_EQ(calls, 0);
    // More frames than the load needs, so a second call of the callback would be noticed.
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loadedWhenCalled, 2);
    EXPECT_EQ(m_handler->GetScenesForScenario("l0s0").size(), 2u);
}

TEST_F(SceneHandlerTest, UnloadTakesTheScenariosOwnSceneCopiesOnly)
{
    m_handler->LoadScenario("old", {"Stage-A"}, {});
    Frame();
    m_handler->LoadScenario("new", {"Stage-A"}, {});
    int unloaded = 0;
    // Two copies of Stage-A are loaded at this point, and a name alone cannot tell them apart. The
    // copy held by "new" must keep a valid handle while the other goes.
    m_handler->UnloadScenario("old", [&] { ++unloaded; });
    EXPECT_FALSE(m_handler->HasScenario("old")) << "forgotten at once";
    Frame();

    EXPECT_EQ(unloaded, 1);
    ASSERT_EQ(m_handler->GetScenesForScenario("new").size(), 1u);
    EXPECT_TRUE(m_handler->GetScenesForScenario("new")[0].IsValid());
    EXPECT_EQ(LoadedCopies("Stage-A"), 1);
}

TEST_F(SceneHandlerTest, EmptyAndUnknownScenariosStillCompleteInALaterFrame)
{
    int loaded = 0;
    int unloaded = 0;
    m_handler->LoadScenario("empty", {}, [&] { ++loaded; });
    m_handler->UnloadScenario("never-loaded", [&] { ++unloaded; });
    // Even with nothing to do, the callbacks wait for a frame. A caller can therefore rely on them
    // never running inside the call itself.
    EXPECT_EQ(loaded + unloaded, 0);
    Frame();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(unloaded, 1);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "never-loaded"));
}

TEST_F(SceneHandlerTest, RefusesToLoadAKeyTwiceOrToUnloadWhileLoading)
{
    // The three callbacks add 1, 10 and 100, so the sum tells which of them ran. A result of 1
    // means that the refused load and the refused unload both dropped theirs.
    int calls = 0;
    m_handler->LoadScenario("l0s0", {"Stage-A"}, [&] { ++calls; });
    m_handler->LoadScenario("l0s0", {"Stage-B"}, [&] { calls += 10; });
    m_handler->UnloadScenario("l0s0", [&] { calls += 100; });
    Frames(3);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LoadedCopies("Stage-A"), 1);
    EXPECT_EQ(LoadedCopies("Stage-B"), 0);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "already loaded"));
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "still loading"));
}

TEST_F(SceneHandlerTest, ASecondScenarioWaitsUntilTheFirstHasComeUp)
{
    ASSERT_TRUE(m_handler->LoadScenario("first", {"Root-A"}, {}));
    // Refused although its key is new: one scenario has to come up completely before another may
    // start. The refused key gets no roots and can be used again after the frame.
    EXPECT_FALSE(m_handler->LoadScenario("second", {"Root-A"}, {}));
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "still coming up"));
    Frame();
    EXPECT_EQ(m_handler->GetAllRootsForScenario("first").size(), 1u);
    EXPECT_TRUE(m_handler->GetAllRootsForScenario("second").empty());
    EXPECT_TRUE(m_handler->LoadScenario("second", {"Root-A"}, {}));
    Frame();
    EXPECT_EQ(m_handler->GetAllRootsForScenario("second").size(), 1u);
    EXPECT_EQ(m_handler->GetAllRootsForScenario("first").size(), 1u) << "late roots never move keys";
}

TEST_F(SceneHandlerTest, ScenariosAreLaidEndToEndUnlessResetOrKeptInPlace)
{
    // Root-A starts 5 before and ends 5 after its origin, along +Z.
    m_handler->SetSceneStartOffset(Vector3(1.0f, 0.0f, 0.0f));
    struct Step
    {
        const char* key;
        size_t scenes;
        bool resetPosition, keepSamePos;
        std::vector<Vector3> starts;
    };
    // The offset is added once per scenario, not once per scene. "first" starts at x = 1 and ends
    // at (1, 0, 10); "chain" adds the offset to that and starts at (2, 0, 10), then moves 10 along
    // z for each scene with x unchanged. The start that keepSamePos goes back to is the one before
    // the offset, (1, 0, 10) for "chain", so "kept" lands on (2, 0, 10) again and not on x = 3.
    const Step steps[] = {
        {"first", 1, false, false, {{1, 0, 0}}},
        // Each scene starts where the one before it ended; the scenario where the last ended.
        {"chain", 3, false, false, {{2, 0, 10}, {2, 0, 20}, {2, 0, 30}}},
        {"kept", 1, false, true, {{2, 0, 10}}}, // where "chain" started, plus the offset
        {"reset", 1, true, false, {{1, 0, 0}}},
        {"both", 1, true, true, {{1, 0, 0}}}, // keepSamePos wins: where "reset" started
    };
    // The steps share one handler and build on each other, so changing or moving one shifts the
    // expected starts of those after it.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.key);
        const std::vector<Vector3> starts = LoadAndPlace(
            step.key, std::vector<std::string>(step.scenes, "Root-A"), step.resetPosition, step.keepSamePos);
        // Stops the test on a wrong count, as the loop below indexes both lists together.
        ASSERT_EQ(starts.size(), step.starts.size());
        for (size_t i = 0; i < starts.size(); ++i)
            ExpectNear(starts[i], step.starts[i], "start point");
    }
}

TEST_F(SceneHandlerTest, WithOrientationEachRootTurnsToWhereThePreviousOneEnded)
{
    m_handler->SetUseOrientation(true);
    // Root-Turn ends 5 to its right, heading +X.
    LoadAndPlace("turn", {"Root-Turn", "Root-A"});
    const std::vector<Engine::Ref<SceneRoot>>& roots = m_handler->GetAllRootsForScenario("turn");
    ASSERT_EQ(roots.size(), 2u);
    // The start point lies 5 behind the root's origin, so putting the start at the world origin
    // moves the root itself to z = 5. Its marker, 2 further ahead, comes to z = 7.
    ExpectNear(roots[0]->GetTransform()->Position(), {0, 0, 5}, "first root: facing +Z");
    ExpectNear(roots[0]->GetTransform()->Find("Marker")->Position(), {0, 0, 7}, "children follow");
    ExpectNear(roots[1]->GetTransform()->Forward(), {1, 0, 0}, "second root turned");
    // Root-Turn ends at (5, 0, 10) heading +X. Root-A starts there, and its origin is 5 further
    // along the new heading, at (10, 0, 10); its end is then (15, 0, 10).
    ExpectNear(roots[1]->GetTransform()->Position(), {10, 0, 10}, "second root");
    ExpectNear(m_handler->OrientationForNextRoot(), {0, 0, 0}, "cleared after the load");

    // The next scenario continues from the end, but faces +Z again.
    LoadAndPlace("next", {"Root-A"});
    // Position and heading are carried over differently: the position continues into the next
    // scenario, while the heading starts afresh. With +Z ahead again, the origin lies 5 beyond
    // (15, 0, 10) in z.
    const SceneRoot* next = m_handler->GetAllRootsForScenario("next").at(0).Get();
    ExpectNear(next->GetTransform()->Forward(), {0, 0, 1}, "identity after a finished load");
    ExpectNear(next->GetTransform()->Position(), {15, 0, 15}, "continues from (15, 0, 10)");
}

TEST_F(SceneHandlerTest, NavigationAndCollidersFollowThePlacement)
{
    m_handler->SetSceneStartOffset(Vector3(0.0f, 0.0f, 100.0f));
    LoadAndPlace("far", {"Root-A"});
    // LoadAndPlace has already run the frame that places the root; the mesh and the colliders are
    // queried two frames after that.
    Frames(2);

    Vector3 onMesh;
    Engine::NavigationWorld& navigation = Engine::NavigationWorld::Get();
    // The start is at z = 100 because of the offset, which puts the origin of Root-A at z = 105.
    // The search reaches only 0.5 around the point, so a mesh left at the authored place could not
    // answer for it.
    EXPECT_TRUE(navigation.SamplePosition(Vector3(0.0f, 0.0f, 105.0f), 0.5f, 0.5f, onMesh));
    EXPECT_NEAR(onMesh.z, 105.0f, 0.5f);
    EXPECT_FALSE(navigation.SamplePosition(Vector3(0.0f, 0.0f, 0.0f), 0.5f, 0.5f, onMesh))
        << "nothing left where the scene was authored";

    // The ray starts 5 above the ground and runs 10 down, so it crosses y = 0 halfway. The same
    // ray at the authored place must hit nothing, which shows the collider moved and was not
    // duplicated.
    EXPECT_TRUE(Engine::Physics::Raycast(Vector3(0.0f, 5.0f, 105.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f));
    EXPECT_FALSE(Engine::Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f));
}

TEST_F(SceneHandlerTest, LoadAndUnloadCallBackInFramesOfTheirOwn)
{
    // The stage flow: unload the stage, and from the unload's callback load the next one.
    LoadAndPlace("l0s0", {"Root-A"});
    // Keeps a reference to the old root across the unload; it reads as null once the root is
    // destroyed.
    Engine::Ref<SceneRoot> oldRoot = m_handler->GetAllRootsForScenario("l0s0").at(0);
    const int64_t pressed = Engine::Time::FrameCount();
    int64_t unloadedAt = -1;
    int64_t loadedAt = -1;
    bool oldSceneGone = false;
    int rootsWhenLoaded = 0;
    // With the request in frame N, the unload calls back in N + 1 and the load started from there
    // calls back in N + 2. Starting a load inside the callback is allowed because the old scenario
    // is already gone by then. The lambdas refer to locals of the test, so they have to run before
    // it ends, which the frames below see to.
    m_handler->UnloadScenario("l0s0",
                              [&]
                              {
                                  unloadedAt = Engine::Time::FrameCount();
                                  oldSceneGone = LoadedCopies("Root-A") == 0;
                                  m_handler->LoadScenario(
                                      "l0s1", {"Root-A"},
                                      [&]
                                      {
                                          loadedAt = Engine::Time::FrameCount();
                                          rootsWhenLoaded = static_cast<int>(
                                              m_handler->GetAllRootsForScenario("l0s1").size());
                                      });
                              });
    EXPECT_FALSE(m_handler->HasScenario("l0s0"));
    Frames(3);

    EXPECT_EQ(unloadedAt, pressed + 1);
    EXPECT_EQ(loadedAt, pressed + 2);
    EXPECT_TRUE(oldSceneGone);
    EXPECT_EQ(oldRoot.Get(), nullptr);
    EXPECT_EQ(rootsWhenLoaded, 1) << "the root registered before the load called back";
}

TEST_F(SceneHandlerTest, UnloadingTakesEveryScenarioSceneWithOrWithoutARoot)
{
    LoadAndPlace("bare", {"Stage-A", "Stage-B"}); // scenes without a root
    ASSERT_TRUE(m_handler->GetAllRootsForScenario("bare").empty());
    int calls = 0;
    // No root is registered for these scenes, so the unload has to work from the scenario's list
    // of scenes and not from its roots.
    m_handler->UnloadScenario("bare", [&] { ++calls; });
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LoadedCopies("Stage-A") + LoadedCopies("Stage-B"), 0);

    LoadAndPlace("one", {"Root-A", "Stage-C"});
    LoadAndPlace("two", {"Root-A"});
    // One callback answers for both scenarios together, so calls rises from 1 to 2 and not to 3.
    // The keys are forgotten at once, while the scenes go in the next frame.
    m_handler->UnloadAll([&] { ++calls; });
    EXPECT_FALSE(m_handler->HasScenario("one") || m_handler->HasScenario("two"));
    EXPECT_EQ(calls, 1) << "a frame later";
    Frame();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(LoadedCopies("Root-A") + LoadedCopies("Stage-C"), 0);
    EXPECT_TRUE(m_handler->GetAllRootsForScenario("one").empty());
}

TEST_F(SceneHandlerTest, ASceneThatFailsToLoadIsLeftOutAndTheScenarioCompletes)
{
    int calls = 0;
    // The callback takes no argument and runs as usual despite the failure. A caller that needs
    // all its scenes has to compare the number held by the scenario with the number asked for.
    m_handler->LoadScenario("l0s0", {"Stage-A", "NotInTheBuild"}, [&] { ++calls; });
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_handler->GetScenesForScenario("l0s0").size(), 1u);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "NotInTheBuild"));
}
} // namespace
