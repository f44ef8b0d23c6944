// The floating joystick's output for a finger at a given offset from the press point: dead
// zones, the base following the finger, the squared shape and the output scale; the order of
// what the receivers hear over one press; no NaN from a screen or joystick of no size; and the
// arrow keys and WASD steering like a finger at the rim, giving way to a finger.

#include "InputTestSupport.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Input/MWVirtualJoystick.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Engine::Vector2;
using Engine::Vector3;
using MWGameplay::MWVirtualJoystick;
using MWGameplay::TouchArea;
using Shape = MWVirtualJoystick::JoystickSettings::JoystickShape;
using Squad::Testing::RecordingReceiver;

// With the default size of 0.2 the radius is 1000 * 0.2 / 2 = 100, so a 50 pixel offset reads as
// 0.5. A size of 0.4 doubles the radius and the same offset reads as 0.25.
constexpr float SCREEN_WIDTH = 1000.0f; // a radius of 100 pixels with the default size
const Vector3 CENTRE_PRESS{500.0f, 500.0f, 0.0f};

// The receiver is registered before any press, so a test's log holds the whole press from its
// start.
class MWVirtualJoystickTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_joystick = Squad::Testing::MakeControl<MWVirtualJoystick>();
        m_receiver = Squad::Testing::MakeReceiver();
        m_joystick->RegisterControllable(m_receiver);
    }

    MWVirtualJoystick* m_joystick = nullptr;
    RecordingReceiver* m_receiver = nullptr;
};

// One joystick and one receiver serve the whole table, so each case writes the four settings it
// varies and ends its own press.
TEST_F(MWVirtualJoystickTest, OutputForAFingerOffset)
{
    struct Case
    {
        const char* name;
        Vector2 offset;
        // Values between the dead zones pass through unstretched: 94 pixels gives 0.94, while 95
        // pixels jumps to 1.
        Vector2 output; // sent and raw
        // False where the output stays at the zero it had on the press, as there is then no change
        // to report.
        bool sent;
        // With followInput the press point moves by the part of the offset beyond the radius. For
        // (-300, -400) the length is 500, so it moves 400 along (-0.6, -0.8), which is (-240,
        // -320). An offset of 97 already gives full output but is still inside the radius, so
        // nothing moves.
        Vector3 pressAfter;
        bool follow = false;
        // SQUARED multiplies the offset ratio by about 1.41421 and holds it to 1: (-0.2, 0.1)
        // becomes (-0.28284, 0.14142), while (1, 0) stays (1, 0). A diagonal of (0.5, 0.5) becomes
        // (0.70711, 0.70711).
        Shape shape = Shape::CIRCULAR;
        float scale = 1.0f;
        float size = 0.2f;
    };
    const Case cases[] = {
        {"inside the inner dead zone", {4, 0}, {0, 0}, false, CENTRE_PRESS},
        {"half way", {50, 0}, {0.5f, 0}, true, CENTRE_PRESS},
        {"half way on a slant", {-30, 40}, {-0.3f, 0.4f}, true, CENTRE_PRESS},
        {"just inside the outer dead zone", {0, -94}, {0, -0.94f}, true, CENTRE_PRESS},
        {"at the outer dead zone", {95, 0}, {1, 0}, true, CENTRE_PRESS},
        {"far past the rim", {0, 300}, {0, 1}, true, CENTRE_PRESS},
        {"following, past the rim", {150, 0}, {1, 0}, true, CENTRE_PRESS + Vector3(50, 0, 0), true},
        {"following, outer dead zone inside the rim", {97, 0}, {1, 0}, true, CENTRE_PRESS, true},
        {"following, inside the dead zones", {80, 0}, {0.8f, 0}, true, CENTRE_PRESS, true},
        {"following, diagonal past the rim",
         {-300, -400},
         {-0.6f, -0.8f},
         true,
         CENTRE_PRESS + Vector3(-240, -320, 0),
         true},
        {"squared diagonal", {50, 50}, {0.70711f, 0.70711f}, true, CENTRE_PRESS, false, Shape::SQUARED},
        {"squared on an axis", {100, 0}, {1, 0}, true, CENTRE_PRESS, false, Shape::SQUARED},
        {"squared small", {-20, 10}, {-0.28284f, 0.14142f}, true, CENTRE_PRESS, false, Shape::SQUARED},
        {"scaled", {50, 0}, {0.5f, 0}, true, CENTRE_PRESS, false, Shape::CIRCULAR, 3.0f},
        {"a larger joystick", {50, 0}, {0.25f, 0}, true, CENTRE_PRESS, false, Shape::CIRCULAR, 1.0f, 0.4f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& settings = m_joystick->Settings();
        settings.followInput = c.follow;
        settings.joystickShape = c.shape;
        settings.outputScale = c.scale;
        settings.joystickSize = c.size;
        m_receiver->changes = 0;
        m_joystick->ProcessInput(TouchArea::PressType::DOWN, CENTRE_PRESS);
        m_joystick->UpdateControl(CENTRE_PRESS + Vector3(c.offset, 0.0f), SCREEN_WIDTH);

        EXPECT_EQ(m_receiver->changes, c.sent ? 1 : 0);
        EXPECT_NEAR(m_joystick->RawOutput().x, c.output.x, 1e-4f);
        EXPECT_NEAR(m_joystick->RawOutput().y, c.output.y, 1e-4f);
        // The scale shows up here but not in what the receiver hears: at scale 3 and an offset of
        // 50, ScaledOutput is 1.5 while the receiver gets 0.5.
        EXPECT_NEAR(m_joystick->ScaledOutput().x, c.output.x * c.scale, 1e-4f);
        EXPECT_NEAR(m_joystick->ScaledOutput().y, c.output.y * c.scale, 1e-4f);
        // When nothing was sent, last may still hold the value of an earlier case, so it is
        // compared only after a send.
        if (c.sent)
        {
            EXPECT_NEAR(m_receiver->last.x, c.output.x, 1e-4f);
            EXPECT_NEAR(m_receiver->last.y, c.output.y, 1e-4f);
        }
        // Positions are pixels in the hundreds, where float rounding is coarser than for outputs
        // up to 1, hence the wider tolerance.
        EXPECT_NEAR(m_joystick->PressPosition().x, c.pressAfter.x, 1e-3f);
        EXPECT_NEAR(m_joystick->PressPosition().y, c.pressAfter.y, 1e-3f);
        // Ends the press so that the next case starts a new one at CENTRE_PRESS, even after a
        // following case has moved the press point.
        m_joystick->ProcessInput(TouchArea::PressType::UP, CENTRE_PRESS);
    }
}

TEST_F(MWVirtualJoystickTest, OnePressStartsSendsChangesOnlyAndStopsAfterZeroing)
{
    // Starts at a value the joystick does not produce here, so the check for zero fails both when
    // no stop arrives and when it arrives before the output is cleared.
    Vector2 rawAtStop{-1.0f, -1.0f};
    m_receiver->onStop = [&] { rawAtStop = m_joystick->RawOutput(); };

    m_joystick->ProcessInput(TouchArea::PressType::DOWN, CENTRE_PRESS);
    m_joystick->UpdateControl(CENTRE_PRESS, SCREEN_WIDTH); // the press frame itself: no offset yet
    m_joystick->UpdateControl(CENTRE_PRESS + Vector3(50, 0, 0), SCREEN_WIDTH);
    m_joystick->UpdateControl(CENTRE_PRESS + Vector3(50, 0, 0), SCREEN_WIDTH); // held still
    m_joystick->UpdateControl(CENTRE_PRESS + Vector3(50.0004f, 0, 0),
                              SCREEN_WIDTH); // below the change threshold
    m_joystick->UpdateControl(CENTRE_PRESS + Vector3(0, 60, 0), SCREEN_WIDTH);
    // The offset is about 1.41 pixels, a ratio of 0.014 and below the inner dead zone, so the
    // output drops from 0.6 to zero and that one zero is sent.
    m_joystick->UpdateControl(CENTRE_PRESS + Vector3(1, 1, 0), SCREEN_WIDTH); // back in the dead zone
    m_joystick->ProcessInput(TouchArea::PressType::UP, CENTRE_PRESS);
    m_joystick->ProcessInput(TouchArea::PressType::UP, CENTRE_PRESS); // a second release is no second stop
    m_joystick->UpdateControl(CENTRE_PRESS + Vector3(80, 0, 0), SCREEN_WIDTH); // released: nothing

    // The output is already zero at the release, so stop follows the dead zone's zero with no
    // second one.
    EXPECT_EQ(m_receiver->log, "start changed(0.50,0.00) changed(0.00,0.60) changed(0.00,0.00) stop ");
    EXPECT_EQ(rawAtStop, Vector2(0.0f));
    // The press position outlives the release, while the outputs are back at zero.
    EXPECT_EQ(m_joystick->ToString(),
              "MouseDown: False\nPress Position: (500, 500, 0)\nRaw Output: (0.00, 0.00)\n"
              "Scaled Output: (0.00, 0.00)\nOutput Magnitude: 0.00");
}

TEST_F(MWVirtualJoystickTest, NoSizeGivesNoOutputAndNoNaN)
{
    struct Case
    {
        const char* name;
        float screenWidth, size, deadZoneMin, deadZoneMax;
        Vector2 offset;
    };
    // The first two cases make the radius zero, so dividing by it would not give a finite number.
    // In the third, a minimum of -1 lets a zero offset past the inner dead zone and a maximum of 0
    // puts it at the outer one, where normalising a zero vector would give NaN.
    const Case cases[] = {
        {"a screen of no width", 0.0f, 0.2f, 0.05f, 0.95f, {50, 0}},
        {"a joystick of no size", SCREEN_WIDTH, 0.0f, 0.05f, 0.95f, {50, 0}},
        {"no dead zones and no offset", SCREEN_WIDTH, 0.2f, -1.0f, 0.0f, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& settings = m_joystick->Settings();
        settings.joystickSize = c.size;
        settings.deadZoneMin = c.deadZoneMin;
        settings.deadZoneMax = c.deadZoneMax;
        m_receiver->changes = 0;
        m_joystick->ProcessInput(TouchArea::PressType::DOWN, CENTRE_PRESS);
        m_joystick->UpdateControl(CENTRE_PRESS + Vector3(c.offset, 0.0f), c.screenWidth);
        EXPECT_EQ(m_receiver->changes, 0);
        EXPECT_TRUE(std::isfinite(m_joystick->RawOutput().x) && std::isfinite(m_joystick->RawOutput().y));
        EXPECT_TRUE(std::isfinite(m_joystick->ScreenOffset().x));
        EXPECT_EQ(m_joystick->PressPosition(), CENTRE_PRESS);
        m_joystick->ProcessInput(TouchArea::PressType::UP, CENTRE_PRESS);
    }
}

// Adds scripted keys and an active touch area to the joystick fixture. Key steering runs from the
// frame update, so these tests advance frames instead of calling UpdateControl.
class MWVirtualJoystickKeysTest : public MWVirtualJoystickTest
{
protected:
    using Key = Engine::KeyCode;

    void SetUp() override
    {
        MWVirtualJoystickTest::SetUp();
        Engine::InputSystem::Get().AddSource(&m_keys);
        // Keys steer while a touch area is active; without this object the key tests would hear
        // nothing.
        m_touchArea = Engine::GameObject::Create("Touch Area");
        m_touchArea->AddComponent<TouchArea>();
    }

    // The keys go down (or up) at the next frame's input step, and that frame runs.
    void Hold(const std::vector<Key>& keys)
    {
        for (Key key : keys)
            m_keys.KeyDown(Engine::Time::FrameCount() + 1, key);
        Frame();
    }
    void Release(const std::vector<Key>& keys)
    {
        for (Key key : keys)
            m_keys.KeyUp(Engine::Time::FrameCount() + 1, key);
        Frame();
    }

    Engine::ScriptedInputSource m_keys;
    Engine::GameObject* m_touchArea = nullptr;
};

TEST_F(MWVirtualJoystickKeysTest, HeldKeysSteerAsAFingerAtTheRimWould)
{
    struct Case
    {
        const char* name;
        std::vector<Key> keys;
        // A release from full output is heard as stop alone, with no zero before it. Two keys at
        // right angles are normalised, so (-1, -1) is heard as (-0.71, -0.71). Opposite keys sum
        // to zero and start no press at all.
        const char* heard; // from the press to the release
    };
    const Case cases[] = {
        {"right arrow", {Key::RIGHT_ARROW}, "start changed(1.00,0.00) stop "},
        {"W is forward", {Key::W}, "start changed(0.00,1.00) stop "},
        {"A and S: a unit diagonal", {Key::A, Key::S}, "start changed(-0.71,-0.71) stop "},
        {"an arrow and its letter count once", {Key::UP_ARROW, Key::W}, "start changed(0.00,1.00) stop "},
        {"opposite keys cancel out", {Key::LEFT_ARROW, Key::D}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_receiver->log.clear();
        Hold(c.keys);
        Frames(3); // held still: nothing more
        // The std::string makes this compare text; comparing the bare pointer with a literal would
        // compare addresses.
        EXPECT_EQ(m_joystick->IsKeySteering(), std::string(c.heard) != "");
        EXPECT_FALSE(m_joystick->UIVisuals()) << "no visuals were given";
        Release(c.keys);
        EXPECT_EQ(m_receiver->log, c.heard);
        EXPECT_FALSE(m_joystick->MouseDown());
        EXPECT_EQ(m_joystick->RawOutput(), Vector2(0.0f));
    }
}

// Adding or dropping a key while another is held changes the direction within the same press, so
// there is one start and one stop around three changes.
TEST_F(MWVirtualJoystickKeysTest, TurningWhileHeldAndAReceiverJoiningMidPress)
{
    Hold({Key::D});
    Hold({Key::W}); // D and W: up and to the right
    Release({Key::D});
    auto* late = Squad::Testing::MakeReceiver("Late");
    // Registered after the last turn: it hears start at once, but not the current direction,
    // because no change follows before the release.
    m_joystick->RegisterControllable(late);
    Release({Key::W});
    EXPECT_EQ(m_receiver->log, "start changed(1.00,0.00) changed(0.71,0.71) changed(0.00,1.00) stop ");
    EXPECT_EQ(late->log, "start stop ") << "a receiver joining during the keys' press hears it start";
}

TEST_F(MWVirtualJoystickKeysTest, AFingerTakesOverAndTheKeysWaitForItsRelease)
{
    Hold({Key::RIGHT_ARROW});
    // The finger's press ends the keys' press first, so the receiver hears stop before the second
    // start.
    m_joystick->ProcessInput(TouchArea::PressType::DOWN, CENTRE_PRESS);
    EXPECT_FALSE(m_joystick->IsKeySteering());
    EXPECT_TRUE(m_joystick->MouseDown());
    m_joystick->UpdateControl(CENTRE_PRESS + Vector3(0, 50, 0), SCREEN_WIDTH);
    // No frame runs between the finger's press and this release, so the held arrow cannot take
    // over until the Frame call below.
    m_joystick->ProcessInput(TouchArea::PressType::UP, CENTRE_PRESS);
    EXPECT_EQ(m_receiver->log, "start changed(1.00,0.00) stop start changed(0.00,0.50) stop ");

    m_receiver->log.clear();
    Frame(); // the arrow is still held: the keys steer again
    EXPECT_EQ(m_receiver->log, "start changed(1.00,0.00) ");
    m_joystick->ProcessInput(TouchArea::PressType::UP, CENTRE_PRESS); // no finger was down
    EXPECT_TRUE(m_joystick->IsKeySteering()) << "a stray release does not end the keys' press";
}

TEST_F(MWVirtualJoystickKeysTest, NoSteeringWithoutAListeningTouchAreaOrWhenSwitchedOff)
{
    m_touchArea->SetActive(false); // the play screen is not up
    Hold({Key::UP_ARROW});
    EXPECT_EQ(m_receiver->log, "");
    m_touchArea->SetActive(true);
    // The arrow went down in an earlier frame, so steering depends on the key being held and not
    // on a new key press.
    Frame();
    EXPECT_EQ(m_receiver->log, "start changed(0.00,1.00) ");
    m_touchArea->SetActive(false); // the screen goes while the key is held
    // The loss of the touch area is noticed in the next frame's update, which ends the press
    // although the key is still down.
    Frame();
    EXPECT_EQ(m_receiver->log, "start changed(0.00,1.00) stop ");

    m_touchArea->SetActive(true);
    // The arrow is still held and the area is active again, so this setting alone keeps the log
    // empty.
    m_joystick->Settings().keyboardSteering = false;
    m_receiver->log.clear();
    Frames(2);
    EXPECT_EQ(m_receiver->log, "");
}

} // namespace
