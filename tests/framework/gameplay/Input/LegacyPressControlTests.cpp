// The older drag and offset controls on a 1000-pixel screen: the drag control reports each
// frame's movement, the offset control the offset from the press, both in screen widths times
// the factor, held back until the finger first leaves the dead zone (50 pixels).

#include "LegacyReceiver.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Input/DragControl.h"
#include "framework/gameplay/Input/OffsetControl.h"
#include "platform/ui/PointerEventData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Engine::Vector3;
using MWGameplay::TouchArea;
using Squad::Testing::DragReceiver;
using Squad::Testing::OffsetReceiver;

constexpr float WIDTH = 1000.0f;
const Vector3 PRESS(500, 500, 0);

class LegacyPressControlTest : public Squad::Testing::TestWorld
{
protected:
    // Presses at PRESS, moves the finger to each point in turn (one frame each), releases.
    template <class Control, class Receiver>
    std::string Drag(const std::vector<Vector3>& path, float factor = 1.0f)
    {
        auto* control = Engine::GameObject::Create("Control")->AddComponent<Control>();
        auto* receiver = Squad::Testing::MakeLegacyReceiver<Receiver>();
        control->RegisterControllable(receiver);
        control->SetFactor(factor);
        control->ProcessInput(TouchArea::PressType::DOWN, PRESS);
        for (const Vector3& point : path)
            control->UpdateControl(PRESS + point, WIDTH);
        control->ProcessInput(TouchArea::PressType::UP, PRESS);
        EXPECT_FALSE(control->Moving());
        return receiver->log;
    }
};

TEST_F(LegacyPressControlTest, OutputForFingerPaths)
{
    const struct
    {
        const char* name;
        std::vector<Vector3> path;
        float factor;
        const char* drag;
        const char* offset;
    } cases[] = {
        {"inside the dead zone: nothing", {{30, 0, 0}, {40, 0, 0}}, 1.0f, "start stop ", "start stop "},
        {"out and back",
         {{100, 0, 0}, {120, 0, 0}, {100, -50, 0}},
         1.0f,
         "start changed(0.10,0.00) changed(0.02,0.00) changed(-0.02,-0.05) stop ",
         "start changed(0.10,0.00) changed(0.12,0.00) changed(0.10,-0.05) stop "},
        {"scaled by the factor",
         {{0, 200, 0}, {0, 200, 0}},
         3.0f,
         "start changed(0.00,0.60) changed(0.00,0.00) stop ",
         "start changed(0.00,0.60) changed(0.00,0.60) stop "},
        // Until the finger first leaves the dead zone both measure from the press.
        {"slow start",
         {{40, 0, 0}, {80, 0, 0}, {90, 0, 0}},
         1.0f,
         "start changed(0.08,0.00) changed(0.01,0.00) stop ",
         "start changed(0.08,0.00) changed(0.09,0.00) stop "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((Drag<MWGameplay::DragControl, DragReceiver>(c.path, c.factor)), c.drag);
        EXPECT_EQ((Drag<MWGameplay::OffsetControl, OffsetReceiver>(c.path, c.factor)), c.offset);
    }
}

TEST_F(LegacyPressControlTest, PressesNeedAReceiverAndAScreen)
{
    auto* control = Engine::GameObject::Create("Control")->AddComponent<MWGameplay::OffsetControl>();
    auto* receiver = Squad::Testing::MakeLegacyReceiver<OffsetReceiver>();
    control->ProcessInput(TouchArea::PressType::DOWN, PRESS); // no receiver: ignored
    EXPECT_FALSE(control->MouseDown());

    control->RegisterControllable(receiver);
    control->ProcessInput(TouchArea::PressType::UP, PRESS); // no press: ignored
    control->ProcessInput(TouchArea::PressType::DOWN, PRESS);
    control->UpdateControl(PRESS + Vector3(300, 0, 0), 0.0f); // no screen
    control->ResetOffset(PRESS + Vector3(300, 0, 0));
    control->UpdateControl(PRESS + Vector3(400, 0, 0), WIDTH);
    control->DeregisterControllble();
    control->ProcessInput(TouchArea::PressType::UP, PRESS); // no receiver any more: ignored
    EXPECT_EQ(receiver->log, "start changed(0.10,0.00) ");
    EXPECT_TRUE(receiver->finite);
}

TEST_F(LegacyPressControlTest, ControlsFollowTheTouchAreasAndAnOffsetControlTakesAPressUnderWay)
{
    auto* area = Engine::GameObject::Create("Area")->AddComponent<TouchArea>();
    auto* drag = Engine::GameObject::Create("Drag")->AddComponent<MWGameplay::DragControl>();
    auto* dragReceiver = Squad::Testing::MakeLegacyReceiver<DragReceiver>();
    drag->RegisterControllable(dragReceiver);
    Engine::PointerEventData press;
    press.pointerId = 1;
    area->OnPointerDown(press);
    EXPECT_TRUE(drag->MouseDown());

    auto* offset = Engine::GameObject::Create("Offset")->AddComponent<MWGameplay::OffsetControl>();
    auto* offsetReceiver = Squad::Testing::MakeLegacyReceiver<OffsetReceiver>();
    offset->RegisterControllable(offsetReceiver);
    Frame(); // its first update
    EXPECT_TRUE(offset->MouseDown());
    area->OnPointerUp(press);
    EXPECT_EQ(dragReceiver->log, "start stop ");
    EXPECT_EQ(offsetReceiver->log, "start stop ");
}

} // namespace
