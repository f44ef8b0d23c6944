// The offset control sends the scaled offset from the press point, in screen widths, outside
// its inner dead zone (measured in half screen widths); coming back into the dead zone sends
// one zero, so that the receivers do not keep the last offset.

#include "InputTestSupport.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Input/MWOffsetControl.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Vector3;
using MWGameplay::MWOffsetControl;
using MWGameplay::TouchArea;

class MWOffsetControlTest : public Squad::Testing::TestWorld
{
};

TEST_F(MWOffsetControlTest, SendsTheScaledOffsetOutsideTheDeadZone)
{
    auto* control = Squad::Testing::MakeControl<MWOffsetControl>();
    auto* receiver = Squad::Testing::MakeReceiver();
    control->RegisterControllable(receiver);
    control->Settings().outputScale = 0.5f;
    const Vector3 press(500, 500, 0);
    control->ProcessInput(TouchArea::PressType::DOWN, press);

    // With the default inner dead zone of 0.05, offsets up to 25 pixels of 1000 count as none.
    const struct
    {
        Vector3 offset;
        float width;
    } frames[] = {
        {{20, 0, 0}, 1000},   // inside the dead zone: nothing
        {{0, 200, 0}, 1000},  // (0, 0.2), scaled by 0.5
        {{0, 200, 0}, 1000},  // unchanged: nothing
        {{300, 0, 0}, 0},     // no screen width: nothing
        {{-400, 0, 0}, 1000}, // (-0.4, 0)
        {{10, 10, 0}, 1000},  // back in the dead zone: one zero
        {{5, 0, 0}, 1000},    // still inside: nothing
    };
    for (const auto& frame : frames)
        control->UpdateControl(press + frame.offset, frame.width);
    control->ProcessInput(TouchArea::PressType::UP, press);

    EXPECT_EQ(receiver->log, "start changed(0.00,0.10) changed(-0.20,0.00) changed(0.00,0.00) stop ");
}

} // namespace
