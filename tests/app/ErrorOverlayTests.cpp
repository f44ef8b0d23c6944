/*
 * Checks the on-screen line that reports logged errors, in a test world without the game. One test
 * follows a first message through to its canvas and then sends a second; the other empties the
 * world between two messages. The overlay object lives outside the world, while the text it makes
 * lives inside it.
 */
#include "app/ErrorOverlay.h"

#include "support/TestWorld.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <vector>

namespace
{
class ErrorOverlayTest : public Squad::Testing::TestWorld
{
};

TEST_F(ErrorOverlayTest, ShowsRedTextOnTopWithoutCatchingTouches)
{
    // Gives the overlay a canvas at order 100 to beat; without it the comparison below would have
    // no real rival.
    Engine::GameObject::Create("Game UI")->AddComponent<Engine::Canvas>()->SetSortingOrder(100);
    Squad::ErrorOverlay overlay;
    EXPECT_EQ(overlay.Line(), nullptr) << "nothing is made before there is something to show";

    overlay.Show("1 error was logged; the first: bad material");
    Engine::Text* line = overlay.Line();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetText(), "1 error was logged; the first: bad material");
    EXPECT_GT(line->GetColor().r, 0.9f);
    EXPECT_LT(line->GetColor().g, 0.5f);
    Engine::Canvas* canvas = line->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->IsRootCanvas());
    EXPECT_GT(canvas->SortingOrder(), 100);
    EXPECT_EQ(canvas->GetGameObject()->GetScene(), World().DontDestroyOnLoadScene())
        << "stage loads and unloads must not take it away";
    std::vector<Engine::Graphic*> graphics;
    canvas->GetGameObject()->GetComponentsInChildren(graphics);
    EXPECT_EQ(graphics.size(), 2u) << "a band behind the text, and the text";
    for (Engine::Graphic* graphic : graphics)
        EXPECT_FALSE(graphic->RaycastTarget()) << graphic->GetGameObject()->Name();

    overlay.Show("2 errors were logged; the first: bad material");
    EXPECT_EQ(overlay.Line(), line) << "the same line is updated";
    EXPECT_EQ(line->GetText(), "2 errors were logged; the first: bad material");
}

TEST_F(ErrorOverlayTest, ComesBackAfterAWorldReset)
{
    Squad::ErrorOverlay overlay;
    overlay.Show("first run");
    // The reset takes the text away but leaves the overlay object alive, so Line() has to answer
    // null here instead of a stale pointer, and the next Show has to build anew.
    World().Reset();
    EXPECT_EQ(overlay.Line(), nullptr);
    overlay.Show("second run");
    ASSERT_NE(overlay.Line(), nullptr);
    EXPECT_EQ(overlay.Line()->GetText(), "second run");
}
} // namespace
