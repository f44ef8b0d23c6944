/*
 * Checks the order in which a world calls behaviours, routines and frame systems, and what becomes
 * of objects, handles and hooks on destruction, deactivation, scene unload and reset. The
 * recording types append to one shared list, g_calls, so the relative order of calls from
 * different sources can be compared as a whole. The fixture empties that list before each test,
 * and tests empty it again after their preparations so that just the calls of interest remain.
 * Tests that reset the world give it the fixture's clock again afterwards.
 */
#include "support/TestWorld.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/FrameSystem.h"

#include <string>
#include <vector>

using namespace Engine;

namespace
{
std::vector<std::string> g_calls;

void Record(const std::string& who, const char* what)
{
    g_calls.push_back(who + "." + what);
}

class Recorder : public Behaviour
{
public:
    // Read when a hook runs, not when the component is made. AddComponent on an active object runs
    // Awake and OnEnable before the caller can set a label, so those two calls are recorded under
    // the default "r".
    std::string label = "r";

protected:
    void Awake() override { Record(label, "Awake"); }
    void OnEnable() override { Record(label, "OnEnable"); }
    void Start() override { Record(label, "Start"); }
    void Update() override { Record(label, "Update"); }
    void FixedUpdate() override { Record(label, "FixedUpdate"); }
    void LateUpdate() override { Record(label, "LateUpdate"); }
    void OnDisable() override { Record(label, "OnDisable"); }
    void OnDestroy() override { Record(label, "OnDestroy"); }
};

// Listens for two phases only: contacts in the other phases must not reach it.
class EnterAndExitListener : public Behaviour
{
protected:
    void OnCollisionEnter(const Collision&) override {}
    void OnTriggerExit(Collider*) override {}
};

class UpdateOnly : public Behaviour
{
protected:
    void Update() override { ++updates; }

public:
    int updates = 0;
};

class NoHooks : public Behaviour
{
};

// Writes into the same list as the behaviours, which shows where each system step falls between
// their hooks.
class StepRecorder : public FrameSystem
{
public:
    void BeginFrame() override { g_calls.push_back("system.Begin"); }
    void ProcessSceneRequests() override { g_calls.push_back("system.SceneRequests"); }
    void StepNavigation() override { g_calls.push_back("system.Navigation"); }
    void PhysicsStep(float) override { g_calls.push_back("system.Physics"); }
    void ProcessInput() override { g_calls.push_back("system.Input"); }
    void StepTweens() override { g_calls.push_back("system.Tweens"); }
    void EvaluateAnimation() override { g_calls.push_back("system.Animation"); }
    void LateStep() override { g_calls.push_back("system.Late"); }
    void Render() override { g_calls.push_back("system.Render"); }
};

// Waits before it records, so starting the routine adds nothing to the list. The label is taken by
// value because the coroutine keeps its own copy across the waits; a reference to the caller's
// temporary string would dangle after the first one.
Routine RecordEachFrame(std::string label)
{
    for (;;)
    {
        co_await NextFrame();
        Record(label, "Routine");
    }
}

Routine RecordEndOfFrame(std::string label)
{
    for (;;)
    {
        co_await EndOfFrame();
        Record(label, "EndOfFrame");
    }
}

class WorldTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        // The list is global and outlives each fixture, so calls left by an earlier test have to
        // be dropped here.
        TestWorld::SetUp();
        g_calls.clear();
    }
};

TEST_F(WorldTest, HookMaskListsOnlyOverriddenHooks)
{
    EXPECT_EQ(HookMaskOf<UpdateOnly>(), HOOK_IS_BEHAVIOUR | HOOK_UPDATE);
    EXPECT_EQ(HookMaskOf<NoHooks>(), HOOK_IS_BEHAVIOUR);
    // Recorder also overrides Awake, OnEnable, OnDisable and OnDestroy, yet the mask has no bits
    // for them: it covers only some of the hooks.
    EXPECT_EQ(HookMaskOf<Recorder>(),
              HOOK_IS_BEHAVIOUR | HOOK_START | HOOK_UPDATE | HOOK_FIXED_UPDATE | HOOK_LATE_UPDATE);
    // A component that is not a behaviour has an empty mask, without even the behaviour bit.
    EXPECT_EQ(HookMaskOf<Transform>(), 0u);
    EXPECT_EQ(HookMaskOf<EnterAndExitListener>(),
              HOOK_IS_BEHAVIOUR | HOOK_COLLISION_ENTER | HOOK_TRIGGER_EXIT);
}

TEST_F(WorldTest, FrameRunsItsStepsInOrder)
{
    StepRecorder system;
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Frame(); // Start happens here
    World().AddSystem(&system);
    r->StartRoutine(RecordEachFrame("r"));
    r->StartRoutine(RecordEndOfFrame("r"));
    g_calls.clear();

    Frame(0.02); // exactly one fixed step
    // FixedUpdate comes before the physics step it belongs to. Routines waiting for the next frame
    // resume between Update and LateUpdate, and those waiting for the end of the frame only after
    // rendering.
    const std::vector<std::string> expected = {
        // clang-format off
        "system.Begin", "system.SceneRequests", "r.FixedUpdate", "system.Physics", "system.Input",
        "r.Update", "r.Routine", "system.Navigation", "system.Tweens", "system.Animation",
        "r.LateUpdate", "system.Late", "system.Render", "r.EndOfFrame",
        // clang-format on
    };
    EXPECT_EQ(g_calls, expected);
}

TEST_F(WorldTest, AddComponentOnActiveObjectAwakesAndEnablesAtOnce)
{
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(WorldTest, StartRunsBeforeAnyUpdateOfTheFrameForObjectsMadeTheFrameBefore)
{
    // An object made during another's Update gets its Start in the next frame before any Update,
    // and no Update in the frame it was made in.
    class Spawner : public Behaviour
    {
    protected:
        void Update() override
        {
            Record("spawner", "Update");
            if (!spawned)
            {
                // Set before the object is made, so that later updates do not spawn another one.
                spawned = true;
                auto* r = GameObject::Create("late")->AddComponent<Recorder>();
                r->label = "late";
            }
        }
        bool spawned = false;
    };
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Frame();
    // The new object shows up as "r" because its label is set only after AddComponent has
    // returned. No Start, Update or LateUpdate of it follows in this frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"spawner.Update", "r.Awake", "r.OnEnable"}));
    g_calls.clear();
    Frame(0.01); // no fixed step
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"late.Start", "spawner.Update", "late.Update", "late.LateUpdate"}));
}

TEST_F(WorldTest, StartsAndUpdatesRunInCreationOrder)
{
    for (const char* label : {"1", "2", "3"})
        GameObject::Create(label)->AddComponent<Recorder>()->label = label;
    g_calls.clear();
    Frame(0.01);
    // Calls are grouped by phase, not by object: every Start comes before the first Update, and
    // every Update before the first LateUpdate.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"1.Start", "2.Start", "3.Start", "1.Update", "2.Update", "3.Update",
                                        "1.LateUpdate", "2.LateUpdate", "3.LateUpdate"}));
}

TEST_F(WorldTest, DisabledBehaviourStartsOnlyOnceEnabled)
{
    GameObject* go = GameObject::Create("a");
    // Deactivated before the component is added, so even Awake is held back. It then runs inside
    // SetActive(true), without waiting for a frame.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    Frame(0.01);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // Switched off before its first active frame, so Start stays pending although Awake has run.
    r->SetEnabled(false);
    Frame(0.01);
    EXPECT_FALSE(r->HasStarted());
    g_calls.clear();
    r->SetEnabled(true);
    // Awake is not repeated when the behaviour is enabled again, and Start waits for the next
    // frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnEnable"}));
    g_calls.clear();
    Frame(0.01);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrameAndNullsHandles)
{
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> objectRef = go;
    Ref<Recorder> componentRef = r;
    Frame(0.01);
    g_calls.clear();

    Destroy(go);
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(componentRef); // works until the end of the frame
    EXPECT_TRUE(go->IsBeingDestroyed());
    // The FixedUpdate expected below comes from the carried remainder: two frames of 0.01 s add up
    // to one step of 0.02 s. After this frame the raw pointers `go` and `r` must not be used, only
    // the handles.
    Frame(0.01);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef, nullptr);
    // The call came between frames: the object took part in the next frame and went at its end.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable",
                                                 "r.OnDestroy"}));
}

TEST_F(WorldTest, DestroyImmediateTearsDownChildrenAndLeavesNoStaleSlots)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    child->AddComponent<Recorder>()->label = "child";
    Ref<GameObject> childRef = child;
    size_t objects = World().ObjectCount();
    g_calls.clear();
    // Runs the whole teardown inside the call, with no frame needed. The child goes with its
    // parent, so the object count falls by two.
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(World().ObjectCount(), objects - 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));

    // The freed slot is reused with a new generation: the old handle stays null.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(WorldTest, RenewedHandleMakesOldHandlesNull)
{
    GameObject* go = GameObject::Create("pooled");
    Ref<GameObject> before = go;
    // The object stays alive at the same address. Handles taken earlier become null, while a
    // handle taken now finds it.
    go->RenewHandle();
    EXPECT_FALSE(before);
    EXPECT_EQ(Ref<GameObject>(go).Get(), go);
}

TEST_F(WorldTest, DeactivatingAParentDisablesTheSubtreeAndStopsItsRoutines)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    auto* r = child->AddComponent<Recorder>();
    RoutineHandle routine = r->StartRoutine(RecordEachFrame("r"));
    EXPECT_TRUE(World().Routines().IsRunning(routine));
    g_calls.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched; only its state in the hierarchy follows the parent.
    // Activating the parent is therefore enough to enable the child again.
    EXPECT_TRUE(child->ActiveSelf());
    // The routine is stopped for good at the moment of deactivation, not merely skipped in later
    // frames.
    EXPECT_FALSE(World().Routines().IsRunning(routine));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
    Frame(0.01);
    EXPECT_EQ(g_calls.size(), 1u); // no updates, no routine steps
    parent->SetActive(true);
    EXPECT_EQ(g_calls.back(), "r.OnEnable");
}

TEST_F(WorldTest, SceneUnloadTearsDownItsObjectsOnly)
{
    Scene a = World().CreateScene("A");
    Scene b = World().CreateScene("B");
    GameObject::CreateIn(a, "inA")->AddComponent<Recorder>()->label = "a";
    Ref<GameObject> inB = GameObject::CreateIn(b, "inB");
    g_calls.clear();
    World().UnloadSceneImmediate(a);
    EXPECT_FALSE(a.IsValid());
    EXPECT_TRUE(inB);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(WorldTest, ResetTearsDownEverythingAndRunsResetHooks)
{
    GameObject::Create("a")->AddComponent<Recorder>();
    int cleared = 0;
    // The hook writes to a local variable through a reference, so it has to be removed before the
    // test ends; a later reset would otherwise write to a variable that is gone.
    int hook = World().AddResetHook([&cleared] { ++cleared; });
    g_calls.clear();
    World().Reset();
    World().RemoveResetHook(hook);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(World().ObjectCount(), 0u);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    World().SetClock(&m_clock);
}

// An owner destroyed by one hook takes its own hook along: that hook must not run on it.
TEST_F(WorldTest, AResetHookRemovedByAnEarlierOneDoesNotRun)
{
    std::vector<std::string> ran;
    int second = 0;
    // Captures `second` by reference because its id is not known yet. The hook reads it only when
    // the reset runs, after the assignment below.
    int first = World().AddResetHook(
        [&]
        {
            ran.push_back("first");
            World().RemoveResetHook(second);
        });
    second = World().AddResetHook([&] { ran.push_back("second"); });
    // The hook refers to the variable it initialises. That works because `third` is captured by
    // reference and read only during the reset, when it already holds the id.
    int third = World().AddResetHook(
        [&]
        {
            ran.push_back("third");
            World().RemoveResetHook(third); // removing itself while it runs
        });
    World().Reset();
    World().RemoveResetHook(first);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    World().SetClock(&m_clock);
}

TEST_F(WorldTest, SameInputsGiveSameFrames)
{
    auto run = [this]
    {
        World().Reset();
        World().SetClock(&m_clock);
        g_calls.clear();
        for (const char* label : {"x", "y"})
            GameObject::Create(label)->AddComponent<Recorder>()->label = label;
        // Uneven frame times make the number of fixed steps vary. With steps of 0.02 s the frames
        // hold 0, 2, 1 and 2 of them, and 0.019 s is left over.
        for (double dt : {0.016, 0.033, 0.02, 0.05})
            Frame(dt);
        // The pair holds a copy of the list, so clearing it in the second run does not touch the
        // first result. Equal frame counts also require the reset to restart the count.
        return std::make_pair(g_calls, Time::FrameCount());
    };
    auto first = run();
    auto second = run();
    EXPECT_EQ(first, second);
}

} // namespace
