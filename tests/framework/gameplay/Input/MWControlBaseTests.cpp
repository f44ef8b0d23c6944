// The controls' receiver list: one entry per receiver, ControlStart for one that registers
// during a press and ControlStop for one that leaves during it; receivers that change the list
// while being called; a control destroyed during a press; and steady sends that allocate
// nothing.

#include "InputTestSupport.h"
#include "support/AllocationCount.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Input/MWVirtualJoystick.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Vector3;
using MWGameplay::MWVirtualJoystick;
using MWGameplay::TouchArea;
using Squad::Testing::MakeReceiver;
using Squad::Testing::RecordingReceiver;

constexpr float CONTROL_SCREEN_WIDTH = 1000.0f;
const Vector3 CONTROL_PRESS{500.0f, 500.0f, 0.0f};

class MWControlBaseTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_control = Squad::Testing::MakeControl<MWVirtualJoystick>();
    }
    void Press() { m_control->ProcessInput(TouchArea::PressType::DOWN, CONTROL_PRESS); }
    void Release() { m_control->ProcessInput(TouchArea::PressType::UP, CONTROL_PRESS); }
    void MoveTo(float dx)
    {
        m_control->UpdateControl(CONTROL_PRESS + Vector3(dx, 0, 0), CONTROL_SCREEN_WIDTH);
    }

    MWVirtualJoystick* m_control = nullptr;
};

TEST_F(MWControlBaseTest, RegistrationKeepsOneEntryAndBalancesStartsAndStops)
{
    RecordingReceiver* early = MakeReceiver("Early");
    RecordingReceiver* late = MakeReceiver("Late");
    m_control->RegisterControllable(early);
    m_control->RegisterControllable(early);
    EXPECT_EQ(m_control->Controllables().size(), 1u);

    Press();
    m_control->RegisterControllable(late); // during the press: started at once
    m_control->RegisterControllable(late);
    MoveTo(50);
    m_control->DeregisterControllable(early); // during the press: stopped at once
    m_control->DeregisterControllable(early);
    MoveTo(60);
    Release();
    m_control->DeregisterControllable(late); // idle: it has had its stop

    EXPECT_EQ(early->log, "start changed(0.50,0.00) stop ");
    EXPECT_EQ(late->log, "start changed(0.50,0.00) changed(0.60,0.00) stop ");
    EXPECT_TRUE(m_control->Controllables().empty());
}

TEST_F(MWControlBaseTest, ReceiversMayChangeTheListDuringACall)
{
    RecordingReceiver* first = MakeReceiver("First");
    RecordingReceiver* second = MakeReceiver("Second");
    RecordingReceiver* third = MakeReceiver("Third");
    RecordingReceiver* added = MakeReceiver("Added");
    for (RecordingReceiver* r : {first, second, third})
        m_control->RegisterControllable(r);
    // The first takes the third out and brings another in; the second leaves on its own stop.
    first->onChanged = [&]
    {
        m_control->DeregisterControllable(third);
        m_control->RegisterControllable(added);
    };
    second->onStop = [&] { m_control->DeregisterControllable(second); };

    Press();
    MoveTo(50);
    MoveTo(60);
    Release();

    EXPECT_EQ(first->log, "start changed(0.50,0.00) changed(0.60,0.00) stop ");
    EXPECT_EQ(second->log, "start changed(0.50,0.00) changed(0.60,0.00) stop ");
    EXPECT_EQ(third->log, "start stop "); // stopped when taken out, never called after
    EXPECT_EQ(added->log, "start changed(0.60,0.00) stop ");
    ASSERT_EQ(m_control->Controllables().size(), 2u);
    EXPECT_EQ(m_control->Controllables()[0].Get(), first);
    EXPECT_EQ(m_control->Controllables()[1].Get(), added);
}

TEST_F(MWControlBaseTest, DestroyedControlStopsItsReceiversAndDestroyedReceiversAreDropped)
{
    RecordingReceiver* kept = MakeReceiver("Kept");
    RecordingReceiver* gone = MakeReceiver("Gone");
    m_control->RegisterControllable(gone);
    m_control->RegisterControllable(kept);
    Press();
    Engine::DestroyImmediate(gone->GetGameObject());
    MoveTo(50);
    EXPECT_EQ(m_control->Controllables().size(), 1u);

    Engine::DestroyImmediate(m_control->GetGameObject());
    EXPECT_EQ(kept->log, "start changed(0.50,0.00) stop ");
    // The control no longer listens to the press event.
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    EXPECT_EQ(kept->log, "start changed(0.50,0.00) stop ");
}

TEST_F(MWControlBaseTest, AReceiverMayDestroyTheControlDuringASend)
{
    RecordingReceiver* destroyer = MakeReceiver("Destroyer");
    RecordingReceiver* after = MakeReceiver("After");
    m_control->RegisterControllable(destroyer);
    m_control->RegisterControllable(after);
    destroyer->onChanged = [&] { Engine::DestroyImmediate(m_control->GetGameObject()); };
    Press();
    MoveTo(50);
    // The destruction stops everyone; the interrupted send calls nobody after that.
    EXPECT_EQ(destroyer->log, "start changed(0.50,0.00) stop ");
    EXPECT_EQ(after->log, "start stop ");
}

TEST_F(MWControlBaseTest, SteadySendsAllocateNothing)
{
    SQUAD_REQUIRE_ALLOCATION_COUNT();
    RecordingReceiver* a = MakeReceiver("A");
    RecordingReceiver* b = MakeReceiver("B");
    m_control->RegisterControllable(a);
    m_control->RegisterControllable(b);
    b->onChanged = [&] { m_control->RegisterControllable(a); }; // a no-op registration inside a send
    Press();
    MoveTo(20);
    MoveTo(30);
    Squad::Testing::AllocationCount count;
    for (int frame = 0; frame < 200; ++frame)
        MoveTo(frame % 2 == 0 ? 40.0f : 70.0f);
    EXPECT_EQ(count.Value(), 0);
    EXPECT_EQ(a->changes, 202);
}

} // namespace
