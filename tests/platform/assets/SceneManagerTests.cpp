// SceneManager: requests are carried out at step 2 of the next frame, unloads before loads,
// unload by scene instance, single mode, notifications after the objects' hooks, and failed
// requests that leave the loaded scenes as they were.

#include "AssetTestTypes.h"

#include "platform/scene/Time.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace AssetTests;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{

// The fixture listens to the manager's events so that notifications and component hooks end up in
// one ordered record, Calls(). The tests then compare that record to see what ran first.
class SceneManagerTest : public AssetWorld
{
protected:
    void SetUp() override
    {
        AssetWorld::SetUp();
        SceneManager::SceneLoaded += [](Scene scene) { Calls().push_back("loaded:" + scene.Name()); };
        // The name comes as its own argument and the handler uses it instead of asking the scene,
        // because a handle to an unloaded scene is no longer valid.
        SceneManager::SceneUnloaded +=
            [](Scene, const std::string& name) { Calls().push_back("unloaded:" + name); };
    }

    // Gives null for an index past the end, so a test can assert on an empty scene instead of
    // reading outside the list of roots.
    static GameObject* Root(Scene scene, size_t index = 0)
    {
        return index < scene.RootCount() ? scene.RootObjects()[index] : nullptr;
    }
};

// Asks for a scene from its Update in one frame only.
class Requester : public Behaviour
{
public:
    // Empty until the request is made, so it also serves as the flag that stops Update from asking
    // again.
    SceneManager::Operation m_operation;
    int64_t m_requestFrame = 0;

protected:
    void Update() override
    {
        if (m_operation)
            return;
        // Taken in the same Update as the request, so the test can check that the load came
        // exactly one frame later.
        m_requestFrame = Time::FrameCount();
        m_operation = SceneManager::LoadSceneAdditive("Main");
        Calls().push_back("requested");
    }
};

// The first frame only queues the load and the second carries it out. The scene's Awake and
// OnEnable run before the loaded notification, and its Start and Update follow in that same frame.
TEST_F(SceneManagerTest, LoadAskedInOneFrameHappensAtStepTwoOfTheNextBeforeStartAndUpdate)
{
    auto* requester = GameObject::Create("Requester")->AddComponent<Requester>();
    int completions = 0;
    Frame();
    ASSERT_TRUE(requester->m_operation);
    // Subscribing after the first frame is still in time, since the operation does not finish
    // until the second.
    requester->m_operation->Completed += [&completions] { ++completions; };
    EXPECT_THAT(Calls(), ElementsAre("requested"));
    EXPECT_FALSE(requester->m_operation->IsDone());
    EXPECT_FALSE(SceneManager::GetSceneByName("Main").IsValid());

    Calls().clear();
    Frame();
    EXPECT_EQ(Time::FrameCount(), requester->m_requestFrame + 1);
    // The requester still updates in this frame but returns early, so the list holds Main's
    // entries and the notification alone.
    EXPECT_THAT(Calls(),
                ElementsAre("main.Awake", "main.OnEnable", "loaded:Main", "main.Start", "main.Update"));
    const SceneOperation& operation = *requester->m_operation;
    EXPECT_TRUE(operation.Succeeded());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(operation.GetScene(), SceneManager::GetSceneByName("Main"));
    EXPECT_EQ(operation.GetScene().BuildIndex(), 0);
    ASSERT_NE(Root(operation.GetScene()), nullptr);
    EXPECT_EQ(Root(operation.GetScene())->Name(), "Main");
}

// The handler runs while the first frame is carrying out its loads. A request made there must stay
// in the queue, so after that frame Main is loaded and one request is pending.
TEST_F(SceneManagerTest, RequestMadeWhileScenesLoadWaitsForTheNextFrame)
{
    SceneManager::SceneLoaded += [](Scene scene)
    {
        // Stage raises this event too when it loads. The name check keeps that second notification
        // from queueing Stage again.
        if (scene.Name() == "Main")
            SceneManager::LoadSceneAdditive("Stage");
    };
    SceneManager::LoadSceneAdditive("Main");
    Frame();
    EXPECT_TRUE(SceneManager::GetSceneByName("Main").IsValid());
    EXPECT_FALSE(SceneManager::GetSceneByName("Stage").IsValid());
    EXPECT_EQ(SceneManager::PendingCount(), 1u);
    Frame();
    EXPECT_TRUE(SceneManager::GetSceneByName("Stage").IsValid());
}

// Two loads of the same scene give two separate instances, and a Scene handle, unlike a name, says
// which one to unload.
TEST_F(SceneManagerTest, UnloadsGoFirstAndUnloadingOneCopyKeepsTheOther)
{
    SceneManager::Operation firstLoad = SceneManager::LoadSceneAdditive("Main");
    SceneManager::Operation secondLoad = SceneManager::LoadSceneAdditive("Main");
    Frame();
    ASSERT_EQ(SceneManager::SceneCount(), 2);
    const Scene first = firstLoad->GetScene();
    const Scene second = secondLoad->GetScene();
    ASSERT_NE(first, second);
    // Held as a Ref so the check after the unload can tell whether the object still lives. A raw
    // pointer would stay non-null either way.
    Ref<GameObject> kept = Root(second);

    Calls().clear();
    SceneManager::LoadSceneAdditive("Stage"); // asked first, done after the unload
    SceneManager::Operation unload = SceneManager::UnloadSceneAsync(first);
    EXPECT_TRUE(first.IsValid()); // nothing happens before the next frame
    Frame();
    // Guards the range built below: begin() + 3 must not run past the end. The fourth entry stands
    // for what follows the unload.
    ASSERT_GE(Calls().size(), 4u);
    // Only the first three entries are compared, because the remaining copy of Main and the new
    // Stage add their own calls later in the frame.
    EXPECT_THAT(std::vector<std::string>(Calls().begin(), Calls().begin() + 3),
                ElementsAre("main.OnDisable", "main.OnDestroy", "unloaded:Main"));
    EXPECT_THAT(Calls(), testing::Contains("loaded:Stage"));
    EXPECT_TRUE(unload->Succeeded());
    EXPECT_FALSE(first.IsValid());
    EXPECT_TRUE(second.IsValid());
    EXPECT_TRUE(kept);
    // The name matched two scenes before the unload; now it must find the one that is left.
    EXPECT_EQ(SceneManager::GetSceneByName("Main"), second);

    // The same instance again: it is gone, so the request fails and says why.
    SceneManager::Operation again = SceneManager::UnloadSceneAsync(first);
    Frame();
    EXPECT_TRUE(again->Failed());
    EXPECT_THAT(again->Error(), HasSubstr("cannot unload scene"));
    // A failed request reports its reason twice, in the operation's Error() and in the log.
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "cannot unload scene"));
    EXPECT_TRUE(second.IsValid());
}

// Single mode unloads Main and makes Stage the active scene, while an object marked to survive
// lives on.
TEST_F(SceneManagerTest, SingleModeReplacesEveryLoadedSceneButDontDestroyOnLoad)
{
    SceneManager::LoadSceneAdditive("Main");
    Frame();
    GameObject* keeper = GameObject::Create("Keeper");
    // New objects go into the active scene, here Main, so without this call the keeper would be
    // destroyed along with it.
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef = keeper;

    Calls().clear();
    SceneManager::Operation operation = SceneManager::LoadScene("Stage");
    Frame();
    ASSERT_TRUE(operation->Succeeded());
    EXPECT_FALSE(SceneManager::GetSceneByName("Main").IsValid());
    // Stage alone is counted: whatever scene holds the keeper is not part of SceneCount(), nor
    // does it take index 0.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene(), operation->GetScene());
    EXPECT_EQ(SceneManager::GetSceneAt(0), operation->GetScene());
    EXPECT_TRUE(keeperRef);
    ASSERT_GE(Calls().size(), 3u);
    EXPECT_THAT(std::vector<std::string>(Calls().begin(), Calls().begin() + 3),
                ElementsAre("main.OnDisable", "main.OnDestroy", "unloaded:Main"));
}

// A single mode load normally removes what is loaded, so it must find out that the new scene is
// bad before it unloads anything. Otherwise a failure would leave no scene at all.
TEST_F(SceneManagerTest, UnknownOrBadSceneFailsTheRequestAndKeepsTheLoadedScenes)
{
    struct Case
    {
        const char* name;
        const char* error;
    };
    // The cases fail at different points: a name that is not listed, a listed scene whose file is
    // absent, and a file that exists but holds a value of the wrong type.
    const Case cases[] = {
        {"Nowhere", "cannot load scene 'Nowhere': it is not in the build list (Scenes/build.json)"},
        {"Missing", "Scenes/Missing.scene.json: no such file"},
        {"Broken",
         R"(Scenes/Broken.scene.json: object 'Second', component 'Enemy', field 'm_health': expected an integer, got "ten")"},
    };
    SceneManager::LoadSceneAdditive("Main");
    Frame();
    const Scene main = SceneManager::GetSceneByName("Main");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Calls().clear();
        // The log and the calls are emptied for each case, as the checks below expect exactly one
        // error and one frame's worth of calls.
        m_log.Clear();
        int completions = 0;
        SceneManager::Operation operation = SceneManager::LoadScene(c.name); // single mode: the worst case
        operation->Completed += [&completions] { ++completions; };
        Frame();
        EXPECT_TRUE(operation->Failed());
        EXPECT_THAT(operation->Error(), HasSubstr(c.error));
        EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, c.error));
        EXPECT_EQ(m_log.Count(LogSeverity::ERROR), 1u);
        // Completed is raised for a failed load as well, once, so a caller waiting on it is not
        // left hanging.
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(operation->GetScene().IsValid());
        // The handle was taken before the loop, so this proves that the same instance survived and
        // was not unloaded and loaded again.
        EXPECT_TRUE(main.IsValid());
        EXPECT_EQ(SceneManager::SceneCount(), 1);
        EXPECT_EQ(SceneManager::GetActiveScene(), main);
        EXPECT_THAT(Calls(), ElementsAre("main.Update")); // no hook of the failed scene, no notification
    }
}

// A scene's position in the build list is its build index, and both the short name and the asset
// path lead to it.
TEST_F(SceneManagerTest, BuildListAndSceneLookups)
{
    const BuildList& build = SceneManager::GetBuildList();
    // Missing is listed although it has no file: the list is not checked against the disk, and the
    // error comes when the scene is loaded.
    EXPECT_THAT(build.SceneNames(), ElementsAre("Main", "Stage", "Broken", "Missing"));
    EXPECT_EQ(build.MainScene(), "Main");
    EXPECT_EQ(SceneManager::BuildIndexOf("Stage"), 1);
    EXPECT_EQ(SceneManager::BuildIndexOf("Assets/Scenes/Stage.scene.json"), 1);
    EXPECT_EQ(SceneManager::BuildIndexOf("Nowhere"), -1);

    SceneManager::LoadSceneAdditive("Assets/Scenes/Main.scene.json");
    SceneManager::LoadSceneAdditive("Stage");
    Frame();
    ASSERT_EQ(SceneManager::SceneCount(), 2);
    // Loaded scenes are indexed in the order they were requested, so Main is 0 and Stage is 1.
    const Scene main = SceneManager::GetSceneAt(0);
    const Scene stage = SceneManager::GetSceneAt(1);
    EXPECT_EQ(main.Name(), "Main");
    EXPECT_EQ(stage.Name(), "Stage");
    // One past the last index gives an invalid Scene rather than an error.
    EXPECT_FALSE(SceneManager::GetSceneAt(2).IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene(), main); // additive loads do not take over
    EXPECT_TRUE(SceneManager::SetActiveScene(stage));
    EXPECT_EQ(SceneManager::GetActiveScene(), stage);
    EXPECT_EQ(GameObject::Create("New")->GetScene(), stage);
}

// A reset ends a queued request as failed without raising Completed, unlike a load that fails when
// it is carried out.
TEST_F(SceneManagerTest, ResetDropsPendingRequestsAndTheManagerKeepsWorking)
{
    int completions = 0;
    SceneManager::Operation dropped = SceneManager::LoadSceneAdditive("Main");
    dropped->Completed += [&completions] { ++completions; };
    World().Reset();
    // The fixture's clock is handed over again after the reset, so that the Frame() below runs on
    // test time.
    World().SetClock(&m_clock);
    EXPECT_TRUE(dropped->Failed());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(SceneManager::PendingCount(), 0u);

    SceneManager::Operation fresh = SceneManager::LoadSceneAdditive("Main");
    Frame();
    EXPECT_TRUE(fresh->Succeeded());
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

} // namespace
