// Deferred and immediate destroys against the rest of the frame: destroys asked for while the
// frame's destroys are carried out, single components, end-of-frame routines, routines whose
// host goes, and object slots that are used again.
//
// The contract pinned here: a destroy asked for while the end-of-frame destroys are carried out
// (from an OnDestroy) is carried out in the same pass, so in the same frame; nothing is torn
// down twice; a routine runs no step once its host is gone.

#include "support/AllocationCount.h"
#include "support/TestWorld.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Time.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

using Log = std::vector<std::string>;

// Records its teardown hooks and routine steps with the frame number, and runs what a test
// gives it at those points.
class Probe : public Behaviour
{
public:
    std::string label;
    Log* log = nullptr;
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

    void Note(const char* what)
    {
        log->push_back(label + "." + what + "@" + std::to_string(Time::FrameCount()));
    }

protected:
    void Update() override
    {
        if (onUpdate)
            onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override
    {
        Note("OnDestroy");
        if (onDestroy)
            onDestroy();
    }
};

Routine NoteEachFrame(Probe& probe)
{
    for (;;)
    {
        co_await NextFrame();
        probe.Note("routine");
    }
}

Routine NoteEachEndOfFrame(Probe& probe, std::function<void()> then = {})
{
    for (;;)
    {
        co_await EndOfFrame();
        probe.Note("endOfFrame");
        if (then)
            then();
    }
}

class DestroyTest : public Squad::Testing::TestWorld
{
public: // the cases' lambdas take the fixture
    Probe* Make(const std::string& label, GameObject* parent = nullptr)
    {
        GameObject* object = GameObject::Create(label);
        if (parent)
            object->GetTransform()->SetParent(parent->GetTransform());
        Probe* probe = object->AddComponent<Probe>();
        probe->label = label;
        probe->log = &m_log;
        m_probes[label] = probe;
        m_objects[label] = object;
        return probe;
    }
    Ref<Probe> P(const std::string& label) const { return m_probes.at(label); }
    Ref<GameObject> O(const std::string& label) const { return m_objects.at(label); }
    void Restart()
    {
        World().Reset();
        World().SetClock(&m_clock);
        m_log.clear();
        m_probes.clear();
        m_objects.clear();
    }
    Log Survivors() const
    {
        Log alive;
        for (const auto& [label, object] : m_objects)
            if (object)
                alive.push_back(label);
        return alive;
    }
    // The host's next-frame routine, and its end-of-frame routine running `then` after each step.
    void StartHostRoutines(std::function<void()> then = {})
    {
        Probe& host = *P("host");
        host.StartRoutine(NoteEachFrame(host));
        host.StartRoutine(NoteEachEndOfFrame(host, std::move(then)));
    }

    Log m_log;
    std::map<std::string, Ref<Probe>> m_probes;
    std::map<std::string, Ref<GameObject>> m_objects;
};

TEST_F(DestroyTest, DestroysAskedForDuringTheDestroyPassAreCarriedOutInTheSameFrameAndOnlyOnce)
{
    struct Case
    {
        const char* name;
        std::function<void(DestroyTest&)> arrange; // probes A, B, C and D exist; D is a child of A
        Log destroyedBetweenFrames;                // Destroy() on these objects before frame 2
        Log expected;                              // the log of frame 2
        Log survivors;                             // objects still alive after frame 2
    };
    const Case cases[] = {
        {"OnDestroy destroys another object",
         [](DestroyTest& t) { t.P("A")->onDestroy = [b = t.O("B")] { Destroy(b.Get()); }; },
         {"A"},
         {"A.OnDisable@2", "D.OnDisable@2", "A.OnDestroy@2", "D.OnDestroy@2", "B.OnDisable@2",
          "B.OnDestroy@2"},
         {"C"}},
        {"a chain of three",
         [](DestroyTest& t)
         {
             t.P("B")->onDestroy = [c = t.O("C")] { Destroy(c.Get()); };
             t.P("C")->onDestroy = [a = t.O("A")] { Destroy(a.Get()); };
         },
         {"B"},
         {"B.OnDisable@2", "B.OnDestroy@2", "C.OnDisable@2", "C.OnDestroy@2", "A.OnDisable@2",
          "D.OnDisable@2", "A.OnDestroy@2", "D.OnDestroy@2"},
         {}},
        {"OnDestroy destroys an object already waiting",
         [](DestroyTest& t) { t.P("A")->onDestroy = [b = t.O("B")] { Destroy(b.Get()); }; },
         {"A", "B"},
         {"A.OnDisable@2", "D.OnDisable@2", "A.OnDestroy@2", "D.OnDestroy@2", "B.OnDisable@2",
          "B.OnDestroy@2"},
         {"C"}},
        {"OnDestroy destroys its own object and its child again",
         [](DestroyTest& t)
         {
             t.P("A")->onDestroy = [a = t.O("A"), d = t.O("D"), probeOfD = t.P("D")]
             {
                 Destroy(a.Get());
                 Destroy(d.Get());
                 Destroy(probeOfD.Get());
             };
         },
         {"A"},
         {"A.OnDisable@2", "D.OnDisable@2", "A.OnDestroy@2", "D.OnDestroy@2"},
         {"B", "C"}},
        {"a child's OnDestroy destroys its parent",
         [](DestroyTest& t) { t.P("D")->onDestroy = [a = t.O("A")] { Destroy(a.Get()); }; },
         {"D"},
         {"D.OnDisable@2", "D.OnDestroy@2", "A.OnDisable@2", "A.OnDestroy@2"},
         {"B", "C"}},
        {"OnDestroy destroys a component of another object",
         [](DestroyTest& t) { t.P("A")->onDestroy = [probeOfB = t.P("B")] { Destroy(probeOfB.Get()); }; },
         {"A"},
         {"A.OnDisable@2", "D.OnDisable@2", "A.OnDestroy@2", "D.OnDestroy@2", "B.OnDisable@2",
          "B.OnDestroy@2"},
         {"B", "C"}}, // B's object stays, without its probe
        {"OnDestroy destroys at once an object that is waiting",
         [](DestroyTest& t) { t.P("A")->onDestroy = [b = t.O("B")] { DestroyImmediate(b.Get()); }; },
         {"A", "B"},
         {"A.OnDisable@2", "D.OnDisable@2", "A.OnDestroy@2", "B.OnDisable@2", "B.OnDestroy@2",
          "D.OnDestroy@2"},
         {"C"}},
    };
    for (const Case& c : cases)
    {
        Restart();
        for (const char* label : {"A", "B", "C"})
            Make(label);
        Make("D", O("A").Get());
        c.arrange(*this);
        Frame();

        for (const std::string& label : c.destroyedBetweenFrames)
            Destroy(O(label).Get());
        Frame();
        EXPECT_EQ(m_log, c.expected) << c.name;
        EXPECT_EQ(Survivors(), c.survivors) << c.name;

        m_log.clear();
        Frame();
        EXPECT_EQ(m_log, Log{}) << c.name << ": nothing is left over for the next frame";
    }
}

TEST_F(DestroyTest, DestroyingOneComponentDisablesAndDestroysThatComponentOnly)
{
    struct Case
    {
        const char* name;
        bool immediate;
        bool enabled;
        Log expected;
    };
    const Case cases[] = {
        {"deferred, enabled", false, true, {"y.OnDisable@2", "y.OnDestroy@2"}},
        {"deferred, disabled", false, false, {"y.OnDestroy@2"}},
        {"immediate, enabled", true, true, {"y.OnDisable@1", "y.OnDestroy@1"}},
        {"immediate, disabled", true, false, {"y.OnDestroy@1"}},
    };
    for (const Case& c : cases)
    {
        Restart();
        GameObject* object = GameObject::Create("holder");
        std::map<std::string, Ref<Probe>> probes;
        for (const char* label : {"x", "y", "z"})
        {
            Probe* probe = object->AddComponent<Probe>();
            probe->label = label;
            probe->log = &m_log;
            probes[label] = probe;
        }
        Frame();
        probes["y"]->SetEnabled(c.enabled);
        m_log.clear();

        if (c.immediate)
            DestroyImmediate(probes["y"].Get());
        else
        {
            Destroy(probes["y"].Get());
            EXPECT_TRUE(probes["y"]) << c.name << ": works until the end of the frame";
            EXPECT_EQ(m_log, Log{}) << c.name;
            Frame();
        }
        EXPECT_EQ(m_log, c.expected) << c.name;
        EXPECT_FALSE(probes["y"]) << c.name;
        ASSERT_TRUE(probes["x"] && probes["z"]) << c.name;
        EXPECT_TRUE(probes["x"]->IsActiveAndEnabled() && probes["z"]->IsActiveAndEnabled()) << c.name;
        EXPECT_EQ(object->GetComponent<Probe>(), probes["x"].Get()) << c.name;
    }
}

TEST_F(DestroyTest, EndOfFrameRoutinesAndDestroysMeetInTheFramesOrder)
{
    // Probes "killer" and "host" exist and have started when `arrange` runs; the log is that of
    // frames 2 and 3. A destroy from an end-of-frame routine is carried out in the same frame,
    // and no routine of the host steps once the host is gone.
    struct Case
    {
        const char* name;
        std::function<void(DestroyTest&)> arrange;
        Log expected;
        size_t routinesLeft;
    };
    const Case cases[] = {
        {"destroyed during Update: it works until the end of the frame",
         [](DestroyTest& t)
         {
             t.StartHostRoutines();
             t.P("killer")->onUpdate = [host = t.O("host")] { Destroy(host.Get()); };
         },
         {"host.routine@2", "host.endOfFrame@2", "host.OnDisable@2", "host.OnDestroy@2"},
         0},
        {"destroyed at once during Update",
         [](DestroyTest& t)
         {
             t.StartHostRoutines();
             t.P("killer")->onUpdate = [host = t.O("host")] { DestroyImmediate(host.Get()); };
         },
         {"host.OnDisable@2", "host.OnDestroy@2"},
         0},
        {"destroyed by an earlier end-of-frame routine",
         [](DestroyTest& t)
         {
             Probe& killer = *t.P("killer");
             killer.StartRoutine(NoteEachEndOfFrame(killer, [host = t.O("host")] { Destroy(host.Get()); }));
             t.StartHostRoutines();
         },
         {"host.routine@2", "killer.endOfFrame@2", "host.endOfFrame@2", "host.OnDisable@2",
          "host.OnDestroy@2", "killer.endOfFrame@3"},
         1},
        {"destroyed at once by an earlier end-of-frame routine",
         [](DestroyTest& t)
         {
             Probe& killer = *t.P("killer");
             killer.StartRoutine(
                 NoteEachEndOfFrame(killer, [host = t.O("host")] { DestroyImmediate(host.Get()); }));
             t.StartHostRoutines();
         },
         {"host.routine@2", "killer.endOfFrame@2", "host.OnDisable@2", "host.OnDestroy@2",
          "killer.endOfFrame@3"},
         1},
        {"destroyed at once by its own end-of-frame routine",
         [](DestroyTest& t) { t.StartHostRoutines([host = t.O("host")] { DestroyImmediate(host.Get()); }); },
         {"host.routine@2", "host.endOfFrame@2", "host.OnDisable@2", "host.OnDestroy@2"},
         0},
    };
    for (const Case& c : cases)
    {
        Restart();
        Make("killer");
        Make("host");
        Frame();
        c.arrange(*this);
        m_log.clear();

        Frame();
        Frame();
        EXPECT_EQ(m_log, c.expected) << c.name;
        EXPECT_FALSE(O("host")) << c.name;
        EXPECT_EQ(World().Routines().Count(), c.routinesLeft) << c.name;
    }
}

TEST_F(DestroyTest, AFreedSlotUsedAgainLeavesOldHandlesNull)
{
    Probe* first = Make("first");
    Ref<GameObject> oldObject = first->GetGameObject();
    Ref<Probe> oldProbe = first;
    DestroyImmediate(first->GetGameObject());

    // Make objects until both slots have been given out again, to anything.
    bool objectSlotReused = false;
    bool probeSlotReused = false;
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 1000 && !(objectSlotReused && probeSlotReused); ++i)
    {
        Probe* probe = Make("next");
        GameObject* next = probe->GetGameObject();
        made.push_back(next);
        for (ObjectId fresh :
             {next->GetObjectId(), next->GetTransform()->GetObjectId(), probe->GetObjectId()})
        {
            objectSlotReused |= fresh.index == oldObject.Id().index;
            probeSlotReused |= fresh.index == oldProbe.Id().index;
        }
    }
    ASSERT_TRUE(objectSlotReused && probeSlotReused);
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldProbe);
    EXPECT_EQ(oldObject.Get(), nullptr);
    EXPECT_EQ(oldProbe.Get(), nullptr);
    for (const Ref<GameObject>& next : made)
    {
        ASSERT_TRUE(next);
        EXPECT_NE(next, oldObject);
        EXPECT_EQ(next->Name(), "next");
        ASSERT_NE(next->GetComponent<Probe>(), nullptr);
        EXPECT_EQ(next->GetComponent<Probe>()->GetGameObject(), next.Get());
    }
}

// Soldiers and effects are destroyed in the middle of play: tearing a tree down reuses the lists
// of the last teardown, so that a destroy reaches the heap only to free.
TEST_F(DestroyTest, TearingDownATreeAgainAllocatesNothing)
{
    SQUAD_REQUIRE_ALLOCATION_COUNT();
    auto tree = []
    {
        GameObject* root = GameObject::Create("root");
        for (int i = 0; i < 20; ++i)
            GameObject::Create("child")->GetTransform()->SetParent(root->GetTransform(), false);
        return root;
    };
    GameObject* first = tree();
    GameObject* second = tree();
    Destroy(first);
    Frame();
    Destroy(second);
    Squad::Testing::AllocationCount count;
    Frame();
    EXPECT_EQ(count.Value(), 0);
    EXPECT_EQ(World().Objects().size(), 0u);
}

} // namespace
