// The pointer in screen widths (the vertical coordinate too), and zero rather than NaN while
// the screen has no width.

#include "support/TestWorld.h"

#include "framework/gameplay/Input/InputExtension.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Vector2;

class InputExtensionTest : public Squad::Testing::TestWorld
{
protected:
    void TearDown() override
    {
        // The input system was given a pointer to this fixture's member, so it is withdrawn before
        // the fixture is destroyed.
        Engine::InputSystem::Get().RemoveSource(&m_script);
        TestWorld::TearDown();
        Engine::Screen::ResetSize();
    }
    Engine::ScriptedInputSource m_script;
};

TEST_F(InputExtensionTest, PointerInScreenWidths)
{
    Engine::InputSystem::Get().AddSource(&m_script);
    // Both coordinates are divided by the width: 250 / 500 = 0.5 and 400 / 500 = 0.8, where the
    // height of 960 would give about 0.42 for y. The second case keeps the same pointer, so only
    // the zero width can produce its zeros.
    const struct
    {
        int32_t width;
        Vector2 expected;
    } cases[] = {{500, {0.5f, 0.8f}}, {0, {0.0f, 0.0f}}};
    for (const auto& c : cases)
    {
        Engine::Screen::SetSize(c.width, 960);
        m_script.PointerMove(0, Engine::InputSystem::MOUSE_POINTER, Vector2(250, 400));
        Frame();
        EXPECT_EQ(MWGameplay::InputExtension::unescaledMousePosition(), c.expected);
    }
}

} // namespace
