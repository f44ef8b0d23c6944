// The older joystick: its output in joystick radii times the factor for finger paths on a
// 1000-pixel screen (a radius of 200 pixels and a dead zone of 50 by default), the one
// receiver's start, changes and stop, and the guards on sizes of zero.

#include "LegacyReceiver.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Input/VirtualJoystick.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Engine::Vector3;
using MWGameplay::TouchArea;
using MWGameplay::VirtualJoystick;
using Squad::Testing::JoyReceiver;

// The expected numbers below count on this width: with a radius of 200 pixels, an offset of 60
// comes out as 60 / 200 = 0.30.
constexpr float WIDTH = 1000.0f;
const Vector3 PRESS(500, 500, 0);

class VirtualJoystickTest : public Squad::Testing::TestWorld
{
protected:
    // A joystick with a receiver that has had its first update (input enabled).
    void SetUp() override
    {
        TestWorld::SetUp();
        m_joystick = Engine::GameObject::Create("Joystick")->AddComponent<VirtualJoystick>();
        m_receiver = Squad::Testing::MakeLegacyReceiver<JoyReceiver>();
        m_joystick->RegisterControllable(m_receiver, false);
        // ProcessInput ignores presses until the joystick has been updated once, so without this
        // frame the tests would record no start.
        Frame();
    }

    // Presses at PRESS, updates once per offset, releases.
    std::string Drag(const std::vector<Vector3>& offsets)
    {
        // Calls share one receiver, so what an earlier path left in the log has to go before the
        // press.
        m_receiver->log.clear();
        m_joystick->ProcessInput(TouchArea::PressType::DOWN, PRESS);
        for (const Vector3& offset : offsets)
            m_joystick->UpdateJoystick(PRESS + offset, WIDTH);
        // The release is given at PRESS whatever the last offset was; it adds only the stop, no
        // change back to the centre.
        m_joystick->ProcessInput(TouchArea::PressType::UP, PRESS);
        return m_receiver->log;
    }

    VirtualJoystick* m_joystick = nullptr;
    // Its log is one string in which each entry ends with a space, so expected strings need the
    // trailing space too.
    JoyReceiver* m_receiver = nullptr;
};

// The output is the offset over the radius, cut to a length of 1 and only then multiplied by the
// factor. The dead zone is a threshold and is not subtracted: 60 pixels give 60 / 200 = 0.30, not
// 10 / 200. The offset (300, 400) is 500 long, so only its direction is left, (0.60, 0.80). With a
// factor of 2.5, 1000 pixels give 1 * 2.5 = 2.50.
TEST_F(VirtualJoystickTest, OutputForFingerPaths)
{
    const struct
    {
        const char* name;
        // Decides what 40 pixels mean once the zone has been left: 40 / 200 = 0.20 when true, zero
        // when false. Before that, true sends nothing while false sends a zero.
        bool deadZoneOnlyOnFirstDrag;
        float factor;
        std::vector<Vector3> offsets;
        const char* expected;
    } cases[] = {
        {"held back until the dead zone is first left, then small moves count",
         true,
         1.0f,
         {{40, 0, 0}, {60, 0, 0}, {40, 0, 0}, {0, 0, 0}},
         "start changed(0.30,0.00) changed(0.20,0.00) changed(0.00,0.00) stop "},
        {"sent every update, and at most 1 at and past the rim",
         true,
         1.0f,
         {{200, 0, 0}, {200, 0, 0}, {0, -600, 0}, {300, 400, 0}},
         "start changed(1.00,0.00) changed(1.00,0.00) changed(0.00,-1.00) changed(0.60,0.80) stop "},
        {"without first-drag only, zero inside the dead zone every update",
         false,
         1.0f,
         {{40, 0, 0}, {60, 0, 0}, {40, 0, 0}, {10, 0, 0}},
         "start changed(0.00,0.00) changed(0.30,0.00) changed(0.00,0.00) changed(0.00,0.00) stop "},
        {"scaled by the factor",
         true,
         2.5f,
         {{-100, 0, 0}, {0, 1000, 0}},
         "start changed(-1.25,0.00) changed(0.00,2.50) stop "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_joystick->SetDeadZoneOnlyOnFirstDrag(c.deadZoneOnlyOnFirstDrag);
        m_joystick->SetFactor(c.factor);
        EXPECT_EQ(Drag(c.offsets), c.expected);
        // The release has to clear the moving state as well, since the next case presses the same
        // joystick.
        EXPECT_FALSE(m_joystick->Moving());
    }
}

TEST_F(VirtualJoystickTest, FollowInputDragsTheBaseAndTheVisualsTrack)
{
    auto* base = Engine::GameObject::Create("Base")->AddComponent<Engine::RectTransform>();
    auto* handle = Engine::GameObject::Create("Handle")->AddComponent<Engine::RectTransform>();
    m_joystick->RegisterUIVisuals(base, handle, nullptr);

    m_joystick->ProcessInput(TouchArea::PressType::DOWN, PRESS);
    EXPECT_TRUE(base->GetGameObject()->ActiveSelf());
    m_joystick->UpdateJoystick(PRESS + Vector3(300, 0, 0), WIDTH);
    // Without following, the base stays and the handle sits on the rim.
    EXPECT_EQ(m_joystick->InitialMousePress(), PRESS);
    EXPECT_EQ(handle->GetTransform()->Position(), Vector3(700, 500, 0));

    // With following on, the base is pulled along until the finger is one radius away: the finger
    // is at 800, so the base goes to 800 - 200 = 600 and the handle sits under the finger. Before,
    // the handle stopped at 500 + 200 = 700.
    m_joystick->SetFollowInput(true);
    m_joystick->UpdateJoystick(PRESS + Vector3(300, 0, 0), WIDTH);
    EXPECT_EQ(m_joystick->InitialMousePress(), Vector3(600, 500, 0));
    EXPECT_EQ(base->GetTransform()->Position(), Vector3(600, 500, 0));
    EXPECT_EQ(handle->GetTransform()->Position(), Vector3(800, 500, 0));
    // Back towards the new base: measured from there.
    m_joystick->UpdateJoystick(Vector3(700, 500, 0), WIDTH);
    m_joystick->ProcessInput(TouchArea::PressType::UP, PRESS);
    EXPECT_FALSE(base->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(handle->GetGameObject()->ActiveSelf());
    // The first two updates are past the rim and give 1.00 with or without following. The third
    // gives (700 - 600) / 200 = 0.50; measured from the original press it would be 1.00, so this
    // number proves that the output uses the moved base.
    EXPECT_EQ(m_receiver->log, "start changed(1.00,0.00) changed(1.00,0.00) changed(0.50,0.00) stop ");
}

TEST_F(VirtualJoystickTest, OneReceiverHearsStartAndStopOncePerPress)
{
    // Releases with no press, disabled input and a removed receiver are not heard.
    m_joystick->ProcessInput(TouchArea::PressType::UP, PRESS);
    m_joystick->ProcessInput(TouchArea::PressType::DOWN, PRESS);
    m_joystick->ToggleInputEnabled(false); // ends the press
    m_joystick->ProcessInput(TouchArea::PressType::DOWN, PRESS);
    m_joystick->ToggleInputEnabled(true);
    m_joystick->ProcessInput(TouchArea::PressType::DOWN, PRESS);
    // Makes the given point the new origin and reports a zero output at once, which is the one
    // change in the log.
    m_joystick->ResetStickPosition(PRESS + Vector3(10, 0, 0));
    EXPECT_EQ(m_joystick->InitialMousePress(), PRESS + Vector3(10, 0, 0));
    m_joystick->ProcessInput(TouchArea::PressType::UP, PRESS);
    m_joystick->ProcessInput(TouchArea::PressType::UP, PRESS);
    m_joystick->DeregisterControllble();
    m_joystick->ProcessInput(TouchArea::PressType::DOWN, PRESS);
    EXPECT_EQ(m_receiver->log, "start stop start changed(0.00,0.00) stop ");
    // A press without a receiver does not count as a press, so there is none left to end later.
    EXPECT_FALSE(m_joystick->MouseDown());

    // Disabling or destroying the joystick during a press ends it once.
    m_joystick->RegisterControllable(m_receiver, false);
    m_receiver->log.clear();
    m_joystick->ProcessInput(TouchArea::PressType::DOWN, PRESS);
    // Disabling sends the stop itself. Enabling again does not bring the old press back; it takes
    // a new DOWN to get another start.
    m_joystick->SetEnabled(false);
    EXPECT_FALSE(m_joystick->MouseDown());
    m_joystick->SetEnabled(true);
    m_joystick->ProcessInput(TouchArea::PressType::DOWN, PRESS);
    // The stop has to go out during destruction. The pointer dangles from here on, so nothing
    // after this may use the joystick.
    Engine::DestroyImmediate(m_joystick);
    EXPECT_EQ(m_receiver->log, "start stop start stop ");
}

TEST_F(VirtualJoystickTest, InputWaitsForTheFirstUpdateWhichTakesItsOwnReceiverAndAPressUnderWay)
{
    Engine::GameObject* area = Engine::GameObject::Create("Area");
    auto* touchArea = area->AddComponent<TouchArea>();
    Engine::GameObject* object = Engine::GameObject::Create("Joystick");
    auto* joystick = object->AddComponent<VirtualJoystick>();
    auto* own = Squad::Testing::MakeLegacyReceiver<JoyReceiver>(object);

    // Registered first, so that the empty log is due to the missing update and not to a missing
    // receiver.
    joystick->RegisterControllable(m_receiver, false);
    m_receiver->log.clear();
    joystick->ProcessInput(TouchArea::PressType::DOWN, PRESS); // before the first update
    EXPECT_EQ(m_receiver->log, "");
    // Leaves the joystick without a receiver, so its first update has to find one: the component
    // on its own object.
    joystick->DeregisterControllble();

    Engine::PointerEventData press;
    press.pointerId = 1;
    touchArea->OnPointerDown(press); // heard by the other joystick only
    Frame();
    EXPECT_EQ(joystick->Controllable(), own);
    EXPECT_TRUE(joystick->MouseDown());
    // Only the first six characters are compared, so changes logged after the start in the same
    // frame do not matter.
    EXPECT_EQ(own->log.substr(0, 6), "start ");
}

TEST_F(VirtualJoystickTest, NoSizeOrNoScreenSendsNothing)
{
    m_joystick->ProcessInput(TouchArea::PressType::DOWN, PRESS);
    m_joystick->UpdateJoystick(PRESS + Vector3(100, 0, 0), 0.0f);
    // From here the size itself is zero, and passing a proper width again does not restore it. The
    // next two updates cover both divisions by zero: 100 / 0 would be infinite and 0 / 0 not a
    // number.
    m_joystick->UpdateFollowDistance(0.0f);
    EXPECT_EQ(m_joystick->JoystickSize(), 0.0f);
    m_joystick->UpdateJoystick(PRESS + Vector3(100, 0, 0), WIDTH);
    m_joystick->UpdateJoystick(PRESS, WIDTH);
    EXPECT_EQ(m_receiver->log, "start ");
    EXPECT_TRUE(m_receiver->finite);
}

} // namespace
