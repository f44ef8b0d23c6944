// The drag control sends the scaled movement since the last frame, in screen widths: one zero
// output once the finger holds still, nothing while the screen has no width.

#include "InputTestSupport.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Input/MWDragControl.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Vector3;
using MWGameplay::MWDragControl;
using MWGameplay::TouchArea;

class MWDragControlTest : public Squad::Testing::TestWorld
{
};

TEST_F(MWDragControlTest, SendsTheScaledMovementOfEachFrame)
{
    auto* control = Squad::Testing::MakeControl<MWDragControl>();
    auto* receiver = Squad::Testing::MakeReceiver();
    control->RegisterControllable(receiver);
    control->Settings().outputScale = 2.0f;
    control->ProcessInput(TouchArea::PressType::DOWN, Vector3(500, 500, 0));

    const struct
    {
        Vector3 pointer;
        float width;
    } frames[] = {
        {{500, 500, 0}, 1000}, // the press frame: no movement
        {{510, 480, 0}, 1000}, // (0.01, -0.02), scaled by 2
        {{530, 480, 0}, 0},    // no screen width: skipped, measured on the next frame
        {{540, 480, 0}, 1000}, // 30 pixels since the last measured frame
        {{540, 480, 0}, 1000}, // still: one zero
        {{540, 480, 0}, 1000}, // still: nothing
    };
    for (const auto& frame : frames)
        control->UpdateControl(frame.pointer, frame.width);
    control->ProcessInput(TouchArea::PressType::UP, Vector3(540, 480, 0));

    EXPECT_EQ(receiver->log, "start changed(0.02,-0.04) changed(0.06,0.00) changed(0.00,0.00) stop ");
    EXPECT_EQ(control->PressPosition(), Vector3(540, 480, 0));
}

} // namespace
