/*
 * Pins down when the steps of a coroutine run and what ends them. A behaviour starts each routine
 * with StartRoutine, which runs it up to its first wait; Frame() then advances the clock and
 * resumes the waits that are due. The routines write to a list of steps or a counter owned by the
 * test, often with the frame number, and the tests compare that record with the expected order.
 * World().Routines().Count() shows whether an ended routine has really been removed rather than
 * merely left waiting.
 */
#include "support/AllocationCount.h"
#include "support/TestWorld.h"

#include "platform/scene/Behaviour.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
class Host : public Behaviour
{
};

class RoutineTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The base set-up comes first, so the host is created in the world it prepares.
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
    std::vector<std::string> steps;
};

// The list is held by reference and must outlive the routine. The wait and the mark are taken by
// value, so they live in the coroutine's own frame and stay valid after the caller's temporaries
// are gone.
Routine WaitThenMark(std::vector<std::string>& steps, RoutineAwaiter wait, std::string mark)
{
    steps.push_back("begin");
    co_await wait;
    steps.push_back(mark + "@" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine)
{
    host->StartRoutine(WaitThenMark(steps, NextFrame(), "next"));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "next@1"}));
}

TEST_F(RoutineTest, WaitsResumeOnTheExpectedFrame)
{
    struct Case
    {
        const char* name;
        RoutineAwaiter wait;
        double dt;
        float timeScale;
        int expectedFrame; // 0: not within 10 frames
    };
    // The expected frame is the wait divided by the time that counts per frame: 1 / 0.25 = 4, 1 /
    // 0.02 = 50. Scaled waits count dt times the time scale, so at half speed 0.5 / (0.25 * 0.5) =
    // 4, and at scale 0 they never end. Real waits ignore the scale: 0.5 / 0.25 = 2.
    const Case cases[] = {
        {"1 s at 0.25 s frames", WaitSeconds(1.0), 0.25, 1.0f, 4},
        {"1 s at 0.02 s frames", WaitSeconds(1.0), 0.02, 1.0f, 50},
        {"0.3 s at 0.1 s frames", WaitSeconds(0.3), 0.1, 1.0f, 3},
        {"zero seconds waits a frame", WaitSeconds(0.0), 0.25, 1.0f, 1},
        {"scaled wait frozen at time scale 0", WaitSeconds(0.5), 0.25, 0.0f, 0},
        {"real wait runs at time scale 0", WaitRealSeconds(0.5), 0.25, 0.0f, 2},
        {"scaled wait at half speed", WaitSeconds(0.5), 0.25, 0.5f, 4},
        {"next frame", NextFrame(), 0.25, 0.0f, 1},
    };
    for (const Case& c : cases)
    {
        // Every case starts from an empty world. The clock has to be handed over again after the
        // reset, and the host made anew, because the old one went with the old world.
        World().Reset();
        World().SetClock(&m_clock);
        host = GameObject::Create("host")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        steps.clear();
        host->StartRoutine(WaitThenMark(steps, c.wait, "done"));
        int resumedAt = 0;
        // The bound leaves room for the 50-frame case. A wait that does not end leaves resumedAt
        // at 0, which is what the frozen case expects.
        for (int frame = 1; frame <= 60 && resumedAt == 0; ++frame)
        {
            Frame(c.dt);
            // "begin" is written inside StartRoutine, so a second entry means that the wait has
            // ended.
            if (steps.size() == 2)
                resumedAt = frame;
        }
        EXPECT_EQ(resumedAt, c.expectedFrame) << c.name;
    }
}

TEST_F(RoutineTest, EndOfFrameAndFixedStepWaitsResumeInTheSameFrame)
{
    host->StartRoutine(WaitThenMark(steps, EndOfFrame(), "end"));
    // Started second but expected first: the order within the frame comes from the kind of wait,
    // not from the order of starting.
    host->StartRoutine(WaitThenMark(steps, FixedStep(), "fixed"));
    Frame(0.02);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "begin", "fixed@1", "end@1"}));
}

Routine Child(std::vector<std::string>& steps)
{
    steps.push_back("child begin");
    co_await NextFrame();
    steps.push_back("child end@" + std::to_string(Time::FrameCount()));
}

Routine Parent(std::vector<std::string>& steps)
{
    steps.push_back("parent begin");
    // Awaiting a routine runs it at once up to its own first wait. When the child ends in frame 1
    // the parent goes on in that same frame, and only its own NextFrame() takes it to frame 2.
    co_await Child(steps);
    steps.push_back("parent after child@" + std::to_string(Time::FrameCount()));
    co_await NextFrame();
    steps.push_back("parent end@" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, NestedRoutineStartsAtOnceAndResumesItsParentWhenItEnds)
{
    host->StartRoutine(Parent(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begin", "child begin"}));
    Frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begin", "child begin", "child end@1",
                                               "parent after child@1", "parent end@2"}));
}

Routine Forever(int& counter)
{
    for (;;)
    {
        ++counter;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, StoppedRoutinesRunNoFurtherStep)
{
    struct Case
    {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers; each uses the
        // host, the handle or both as it needs.
        void (*stop)(Host*, RoutineHandle);
    };
    const Case cases[] = {
        {"stop by handle", [](Host* h, RoutineHandle r) { h->StopRoutine(r); }},
        {"stop all", [](Host* h, RoutineHandle) { h->StopAllRoutines(); }},
        {"host deactivated", [](Host* h, RoutineHandle) { h->GetGameObject()->SetActive(false); }},
        {"host destroyed", [](Host* h, RoutineHandle) { DestroyImmediate(h->GetGameObject()); }},
        {"behaviour destroyed", [](Host* h, RoutineHandle) { DestroyImmediate(h); }},
    };
    for (const Case& c : cases)
    {
        World().Reset();
        World().SetClock(&m_clock);
        host = GameObject::Create("host")->AddComponent<Host>();
        int counter = 0;
        RoutineHandle handle = host->StartRoutine(Forever(counter));
        Frame();
        // One step inside StartRoutine and one in the frame, so the routine is known to be running
        // before it is stopped.
        ASSERT_EQ(counter, 2) << c.name;
        c.stop(host, handle);
        Frames(3);
        EXPECT_EQ(counter, 2) << c.name;
        EXPECT_EQ(World().Routines().Count(), 0u) << c.name;
    }
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutinesRunning)
{
    int counter = 0;
    host->StartRoutine(Forever(counter));
    host->SetEnabled(false);
    Frames(2);
    // One step at the start and one in each of two frames. Disabling the behaviour differs here
    // from deactivating its object, which ends the routines.
    EXPECT_EQ(counter, 3);
}

Routine StopsItsOwnHost(Host* host, int& after)
{
    host->GetGameObject()->SetActive(false);
    ++after; // the step finishes; nothing after the next wait runs
    co_await NextFrame();
    ++after;
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsHostEndsAfterItsStep)
{
    int after = 0;
    host->StartRoutine(StopsItsOwnHost(host, after));
    Frames(2);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(World().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppingAParentStopsItsChild)
{
    RoutineHandle parent = host->StartRoutine(Parent(steps));
    // The parent is waiting on its child at this point. Stopping it through its handle takes the
    // child along, so "child end" is never written and the count falls to 0.
    host->StopRoutine(parent);
    Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begin", "child begin"}));
    EXPECT_EQ(World().Routines().Count(), 0u);
}

Routine Throws()
{
    // The wait moves the throw out of StartRoutine and into a frame, where it ends up in the log
    // instead of leaving Frame().
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithAnError)
{
    host->StartRoutine(Throws());
    Frame();
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "boom"));
    EXPECT_EQ(World().Routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveHostStartsNothing)
{
    host->GetGameObject()->SetActive(false);
    int counter = 0;
    RoutineHandle handle = host->StartRoutine(Forever(counter));
    // Not even the first step has run: the handle is null and the counter is still 0.
    EXPECT_TRUE(handle.IsNull());
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(m_log.Contains(LogSeverity::WARNING, "inactive"));
}

TEST_F(RoutineTest, RoutinesResumeInStartOrder)
{
    std::vector<int> order;
    // What a routine needs is passed as parameters, so each of the four keeps its own copy of id
    // in its frame.
    auto mark = [](std::vector<int>& out, int id) -> Routine
    {
        for (;;)
        {
            co_await NextFrame();
            out.push_back(id);
        }
    };
    for (int id = 0; id < 4; ++id)
        host->StartRoutine(mark(order, id));
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
}

// A frame with a large local, so that its size class is its own in this program.
Routine HoldLargeFrame(int& resumed)
{
    // Used on both sides of the wait, so the array has to be kept in the coroutine frame, which
    // makes that frame larger than 600 bytes.
    std::array<char, 600> scratch{};
    co_await NextFrame();
    scratch[0] = 1;
    resumed += scratch[0];
}

// A fight builds up to hundreds of live routines of one kind: frames come in growing blocks, so
// the heap is reached a handful of times on the way up and never again at that size.
TEST_F(RoutineTest, ManyLiveRoutinesReachTheHeapInBlocks)
{
    SQUAD_REQUIRE_ALLOCATION_COUNT();
    constexpr int ROUTINES = 2000;
    int resumed = 0;
    {
        Squad::Testing::AllocationCount count;
        for (int i = 0; i < ROUTINES; ++i)
            host->StartRoutine(HoldLargeFrame(resumed));
        EXPECT_LT(count.Value(), 64); // one per routine before blocks
    }
    Frame();
    EXPECT_EQ(resumed, ROUTINES);
    // The first 2000 routines have ended by now, so their frames are free for the second round,
    // which must not reach the heap at all. The count is read before the next Frame(), so it
    // covers starting only.
    Squad::Testing::AllocationCount again;
    for (int i = 0; i < ROUTINES; ++i)
        host->StartRoutine(HoldLargeFrame(resumed));
    EXPECT_EQ(again.Value(), 0);
    Frame();
    EXPECT_EQ(resumed, 2 * ROUTINES);
}

} // namespace
