/*
 * Drives the input system with scripted events and checks, frame by frame, what the static Input
 * queries return and what the pointer listeners hear. A test queues events on m_script, then steps
 * the world with Frame, Frames or RunTo, while the fixture's listeners turn each pointer callback
 * into a line of m_heard such as "down 5 10,10". Events with a frame number have to be queued
 * before that frame runs, and RunTo only moves forward, so the expectation tables are in ascending
 * frame order. The last test stands outside the fixture and therefore resets the world itself.
 */
#include "InputTestSupport.h"

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/World.h"

#include <vector>

using namespace Engine;

namespace
{

using InputSystemTest = Squad::Testing::InputWorld;

// One row serves the mouse button and the key alike, since both are scripted to go down in frame 2
// and up in frame 4.
struct FrameExpectation
{
    int64_t frame;
    bool held;
    bool down;
    bool up;
};

TEST_F(InputSystemTest, PressAndReleaseFlagsLastExactlyOneFrame)
{
    m_script.PointerDown(2, 0, {10, 10});
    m_script.PointerUp(4, 0, {10, 10});
    m_script.KeyDown(2, KeyCode::SPACE);
    m_script.KeyDown(3, KeyCode::SPACE); // a repeat: not a second press
    m_script.KeyUp(4, KeyCode::SPACE);
    // Frame 3 is the row that tells holding from pressing: held stays true while down is already
    // false, in spite of the repeated key event.
    const FrameExpectation expected[] = {
        {1, false, false, false}, {2, true, true, false},   {3, true, false, false},
        {4, false, false, true},  {5, false, false, false},
    };
    for (const FrameExpectation& e : expected)
    {
        RunTo(e.frame);
        SCOPED_TRACE(e.frame);
        EXPECT_EQ(Input::GetMouseButton(0), e.held);
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
        EXPECT_EQ(Input::GetKey(KeyCode::SPACE), e.held);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::SPACE), e.down);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::SPACE), e.up);
    }
}

TEST_F(InputSystemTest, TouchListFollowsEachPointerThroughItsPhases)
{
    m_script.PointerDown(1, 3, {100, 200});
    m_script.PointerDown(2, 0, {5, 5}); // the mouse counts as finger 0 while its button is held
    m_script.PointerMove(2, 3, {110, 190});
    m_script.PointerUp(4, 3, {120, 180});
    m_script.PointerDown(5, 1, {1, 1});
    m_script.PointerUp(5, 1, {2, 2}); // a tap inside one frame

    struct Expected
    {
        int64_t frame;
        std::vector<int32_t> fingers;
        std::vector<TouchPhase> phases;
        // Touch 0 is finger 3 up to frame 4 and finger 0 from frame 5 on, so this follows the
        // list's first entry and not one finger.
        Vector2 deltaOfFirst;
    };
    // A release carries movement too: in frame 4 finger 3 goes from 110,190 to 120,180, a delta of
    // 10,-10 although its phase is ENDED. It leaves the list one frame later, and finger 0 moves
    // up to index 0.
    const Expected expected[] = {
        {1, {3}, {TouchPhase::BEGAN}, {0, 0}},
        {2, {3, 0}, {TouchPhase::MOVED, TouchPhase::BEGAN}, {10, -10}},
        {3, {3, 0}, {TouchPhase::STATIONARY, TouchPhase::STATIONARY}, {0, 0}},
        {4, {3, 0}, {TouchPhase::ENDED, TouchPhase::STATIONARY}, {10, -10}},
        {5, {0, 1}, {TouchPhase::STATIONARY, TouchPhase::ENDED}, {0, 0}},
        {6, {0}, {TouchPhase::STATIONARY}, {0, 0}},
    };
    for (const Expected& e : expected)
    {
        RunTo(e.frame);
        SCOPED_TRACE(e.frame);
        // A wrong count ends the test here, because the loop below would otherwise compare entries
        // that are not in the list.
        ASSERT_EQ(Input::TouchCount(), static_cast<int32_t>(e.fingers.size()));
        for (size_t i = 0; i < e.fingers.size(); ++i)
        {
            const Touch touch = Input::GetTouch(static_cast<int32_t>(i));
            EXPECT_EQ(touch.fingerId, e.fingers[i]);
            EXPECT_EQ(touch.phase, e.phases[i]);
        }
        EXPECT_EQ(Input::GetTouch(0).deltaPosition, e.deltaOfFirst);
    }
    // The tap was both pressed and released in frame 5.
    RunTo(5);
    // An index past the end or below zero yields a touch whose fingerId is -1.
    EXPECT_EQ(Input::GetTouch(2).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
}

TEST_F(InputSystemTest, TapInsideOneFrameReportsBothEdgesAndNothingHeld)
{
    m_script.PointerDown(1, 2, {1, 1});
    m_script.PointerUp(1, 2, {3, 3});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_TRUE(Input::GetMouseButtonUp(2));
    EXPECT_FALSE(Input::GetMouseButton(2));
    // The position kept is that of the release, 3,3, not that of the press, 1,1.
    EXPECT_EQ(Input::PointerPosition(2), (Vector2{3, 3}));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(2));
    EXPECT_FALSE(Input::GetMouseButtonUp(2));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputSystemTest, FocusLossReleasesEveryPointerAndKeyWhereItFalls)
{
    m_script.PointerDown(1, 0, {10, 20});
    m_script.PointerDown(1, 2, {30, 40});
    m_script.KeyDown(1, KeyCode::UP_ARROW);
    m_script.FocusLost(3);
    m_script.PointerDown(3, 1, {50, 60}); // after the loss in the same frame: it stays
    m_script.PointerUp(4, 0, {10, 20});   // the release that arrives late is not a second up
    RunTo(2);
    // Drops the lines heard in frame 1, so that m_heard holds only what frame 3 produces.
    m_heard.clear();

    Frame(); // 3
    EXPECT_FALSE(Application::IsFocused());
    // Each cancel carries the place of the press, as neither pointer has moved since, and both
    // come ahead of the press scripted after the loss.
    EXPECT_EQ(m_heard, (std::vector<std::string>{"cancel 0 10,20", "cancel 2 30,40", "down 1 50,60"}));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A cancelled button still reports an up, so code waiting for a release sees one. The CANCELED
    // phase and the cancel event are what mark it as different.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(2));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetKey(KeyCode::UP_ARROW));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UP_ARROW));
    // The two cancelled touches stay listed for this one frame, next to the new one of pointer 1.
    ASSERT_EQ(Input::TouchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::CANCELED);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::CANCELED);
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::BEGAN);

    m_heard.clear();
    Frame(); // 4
    EXPECT_TRUE(m_heard.empty());
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButton(1)); // the press made after the loss was not released again
}

TEST_F(InputSystemTest, FocusLossOrPauseReportedBetweenFramesReleasesAtTheNextInputStep)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*report)();
    };
    const Case cases[] = {
        {"focus", [] { Application::SetFocused(false); }},
        {"pause", [] { Application::SetPaused(true); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case reported, so that the second one also starts focused and
        // unpaused.
        Application::SetFocused(true);
        Application::SetPaused(false);
        // Push takes no frame number and the event goes out at the next poll, which suits a loop
        // whose frame count goes on rising from case to case.
        m_script.Push(InputEvent::Pointer(InputEventKind::POINTER_DOWN, 4, {7, 8}));
        m_script.Push(InputEvent::Key(InputEventKind::KEY_DOWN, KeyCode::A));
        Frame();
        ASSERT_TRUE(Input::GetMouseButton(4));
        m_heard.clear();

        c.report();
        EXPECT_TRUE(Input::GetMouseButton(4)); // nothing changes outside the input step
        EXPECT_TRUE(m_heard.empty());
        Frame();
        EXPECT_FALSE(Input::GetMouseButton(4));
        EXPECT_FALSE(Input::GetKey(KeyCode::A));
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::CANCELED);
        EXPECT_EQ(m_heard, (std::vector<std::string>{"cancel 4 7,8"}));
        Frame();
    }
}

// Records, from Update, what the UI listeners had heard by then.
std::vector<size_t> g_heardAtUpdate;
// AddComponent creates the probe, so the log reaches it through this pointer. The probe does not
// check for null: it has to be set before a frame runs with the probe in the world.
const std::vector<std::string>* g_heardLog = nullptr;

// Notes the length of the log at each Update. The length alone shows which events had been
// delivered by then.
class HeardProbe : public Behaviour
{
public:
    void Update() override { g_heardAtUpdate.push_back(g_heardLog->size()); }
};

TEST_F(InputSystemTest, PointerEventsReachListenersInOrderBeforeUpdate)
{
    g_heardLog = &m_heard;
    g_heardAtUpdate.clear();
    GameObject::Create("probe")->AddComponent<HeardProbe>();
    m_script.PointerMove(1, 0, {1, 1}); // the hovering mouse is heard
    m_script.PointerMove(1, 5, {3, 3}); // a finger that is not down is not
    m_script.PointerUp(1, 5, {1, 1});   // nor is its release
    m_script.PointerDown(1, 5, {10, 10});
    m_script.PointerMove(1, 5, {12, 10});
    m_script.PointerDown(2, 5, {20, 20}); // held again: the lost press is cancelled first
    m_script.PointerUp(2, 5, {21, 21});
    Frames(2);
    EXPECT_EQ(m_heard, (std::vector<std::string>{"move 0 1,1", "down 5 10,10", "move 5 12,10",
                                                 "cancel 5 12,10", "down 5 20,20", "up 5 21,21"}));
    // Frame 1 delivers three lines and frame 2 three more. Had Update run ahead of the listeners,
    // the first entry would be 0.
    EXPECT_EQ(g_heardAtUpdate, (std::vector<size_t>{3, 6}));
    EXPECT_EQ(Input::MousePosition(), (Vector3{21, 21, 0})); // the pointer that moved last
}

TEST_F(InputSystemTest, QueriesOutsideTheTablesReadNothing)
{
    m_script.PointerDown(1, 0, {1, 1});
    Frame();
    // Pointer 0 is down in this frame, so a false result comes from the index and not from an idle
    // system.
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButtonDown(InputSystem::MAX_POINTERS));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(KEY_CODE_LIMIT + 5)));
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(-3)));
    EXPECT_EQ(Input::PointerPosition(99), (Vector2{}));
}

TEST_F(InputSystemTest, ResizeSetsTheScreenSize)
{
    m_script.Resize(1, 1080, 1920);
    Frame();
    EXPECT_EQ(Input::ScreenWidth(), 1080);
    EXPECT_EQ(Input::ScreenHeight(), 1920);
    // Puts the global screen size back, so that 1080 by 1920 does not carry over into later tests.
    Screen::ResetSize();
}

TEST_F(InputSystemTest, ResetForgetsSourcesStateAndListeners)
{
    m_script.PointerDown(1, 0, {1, 1});
    Frame();
    World().Reset();
    World().SetClock(&m_clock);
    EXPECT_FALSE(InputSystem::Get().HasSource(&m_script));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(InputSystem::Get().pointerDown.IsEmpty());

    // A source added again after the reset is heard again.
    InputSystem::Get().AddSource(&m_script);
    // Pushed without a frame number, so it is due at the next poll whatever the frame count is
    // after the reset.
    m_script.Push(InputEvent::Pointer(InputEventKind::POINTER_DOWN, 0, {2, 2}));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputSystemTest, DestroyedSourceLeavesTheSystem)
{
    {
        // The end of this scope destroys the source with no explicit removal, so leaving the list
        // has to happen through its destruction.
        ScriptedInputSource temporary;
        InputSystem::Get().AddSource(&temporary);
        EXPECT_TRUE(InputSystem::Get().HasSource(&temporary));
    }
    Frame(); // would read a destroyed source if it were still listed
    EXPECT_TRUE(InputSystem::Get().HasSource(&m_script));
}

} // namespace

namespace
{

// A listener that subscribed while no source was ever added (a canvas in a test of its own)
// is dropped by the reset like any other, so the next world does not hear every pointer twice.
TEST(InputSystemResetTest, ListenersSubscribedWithoutASourceAreDroppedByAReset)
{
    // Clears listeners left by earlier tests, without which the count of exactly 1 below could not
    // be relied on.
    Engine::World::Get().Reset();
    int heard = 0;
    // Holds a reference to a local variable, so the listener must be gone before the test returns.
    // The second reset sees to that.
    auto listener = [&heard](int32_t, Engine::Vector2) { ++heard; };
    Engine::InputSystem::Get().pointerDown += listener;
    EXPECT_EQ(Engine::InputSystem::Get().pointerDown.Count(), 1u);
    Engine::World::Get().Reset();
    EXPECT_EQ(Engine::InputSystem::Get().pointerDown.Count(), 0u);
    EXPECT_EQ(heard, 0);
}

} // namespace
