/*
 * Exercises the stack of screens: pushing, replacing and popping, and what each does to the
 * visibility and lifetime of the others. Templates are built in code in the template scene, and
 * the manager puts copies of them under the root canvas, which is set before the first push. A
 * removed screen is hidden at once but destroyed only at the end of the frame, so tests take a Ref
 * beforehand, check visibility, run a Frame and then ask whether it is alive. A second fixture
 * repeats the pop from inside a button click on a real UI canvas.
 */
#include "support/TestWorld.h"

#include "framework/core/UI/ScreenManager.h"
#include "platform/scene/Transform.h"

using MWUserInterface::Screen;
using MWUserInterface::ScreenManager;

namespace
{
class ScreenManagerTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_canvas = Engine::GameObject::Create("Canvas");
        // The canvas stands off the origin so that local and world positions differ. A copy that
        // kept its world position (1, 2, 3) would have the local position (-9, 2, 3) and fail the
        // push test.
        m_canvas->GetTransform()->SetPosition(Engine::Vector3{10, 0, 0});
        m_screens = ScreenManager::Instance();
        m_screens->SetRootCanvas(m_canvas);
    }

    // A screen template made in code.
    Screen* Model(const char* name, Engine::Vector3 localPosition = Engine::Vector3{})
    {
        // The model lives in the template scene and is never shown itself; what a push returns is
        // a copy, so tests must check that pointer and not the model.
        Engine::GameObject* model = Engine::GameObject::CreateIn(Engine::World::TemplateScene(), name);
        model->GetTransform()->SetLocalPosition(localPosition);
        return model->AddComponent<Screen>();
    }

    static bool Active(Screen* screen) { return screen->GetGameObject()->ActiveSelf(); }

    Engine::GameObject* m_canvas = nullptr;
    ScreenManager* m_screens = nullptr;
};

TEST_F(ScreenManagerTest, PushMakesACopyUnderTheCanvasAndHidesThePreviousScreenOnlyWhenAsked)
{
    // Both settings run in one world, so each pass pops its two screens and runs a frame to leave
    // an empty stack for the next.
    for (bool disablePrevious : {false, true})
    {
        SCOPED_TRACE(disablePrevious ? "disabling" : "keeping");
        Screen* first = m_screens->PushScreen(Model("First"), false, false);
        Screen* second =
            m_screens->PushScreen(Model("Second", Engine::Vector3{1, 2, 3}), false, disablePrevious);
        ASSERT_NE(second, nullptr);

        EXPECT_EQ(second->GetTransform()->Parent(), m_canvas->GetTransform());
        EXPECT_EQ(second->GetTransform()->LocalPosition(), (Engine::Vector3{1, 2, 3}));
        EXPECT_EQ(m_screens->GetCurrentScreen(), second);
        EXPECT_EQ(Active(first), !disablePrevious);
        Frame();
        EXPECT_TRUE(Engine::Ref<Screen>(first).IsAlive()) << "a push destroys nothing";

        m_screens->PopScreen();
        m_screens->PopScreen();
        Frame();
    }
}

TEST_F(ScreenManagerTest, ReplaceHidesTheOldTopAtOnceAndDestroysItAtTheEndOfTheFrame)
{
    Screen* first = m_screens->ReplaceScreen(Model("First"), false); // empty stack: just a push
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_screens->GetScreenStackCount(), 1);

    // The handle is taken while the screen lives, because the raw pointer must not be followed
    // after the frame that destroys it.
    Engine::Ref<Screen> old(first);
    Screen* second = m_screens->ReplaceScreen(Model("Second"), false);
    EXPECT_EQ(m_screens->GetScreenStackCount(), 1);
    EXPECT_EQ(m_screens->GetCurrentScreen(), second);
    // Has to be read before the frame ends, while the old screen still exists.
    EXPECT_FALSE(Active(first));
    Frame();
    EXPECT_FALSE(old.IsAlive());
    EXPECT_TRUE(Active(second));
}

TEST_F(ScreenManagerTest, PopShowsTheScreenBelowAndAnEmptyStackIsReported)
{
    Screen* bottom = m_screens->PushScreen(Model("Bottom"), false, true);
    Screen* top = m_screens->PushScreen(Model("Top"), false, true);
    Engine::Ref<Screen> popped(top);

    // A pop returns the screen that is now on top, not the one removed; popping the last one
    // therefore gives null.
    EXPECT_EQ(m_screens->PopScreen(), bottom);
    EXPECT_TRUE(Active(bottom));
    EXPECT_EQ(m_screens->PopScreen(), nullptr);
    Frame();
    EXPECT_FALSE(popped.IsAlive());

    // Null is also what popping the last screen returned, so the error in the log is what marks a
    // pop with nothing to remove.
    EXPECT_EQ(m_screens->PopScreen(), nullptr);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "empty screen stack"));
}

TEST_F(ScreenManagerTest, PushBehindDrawsTheNewScreenBehindButMakesItTheTop)
{
    Screen* front = m_screens->PushScreen(Model("Front"), false, false);
    // Stack order and drawing order are separate here: the new screen becomes current, yet gets a
    // lower sibling index than the one it was pushed over.
    Screen* behind = m_screens->PushScreen(Model("Behind"), true, false);
    EXPECT_EQ(m_screens->GetCurrentScreen(), behind);
    EXPECT_LT(behind->GetTransform()->GetSiblingIndex(), front->GetTransform()->GetSiblingIndex());
    EXPECT_TRUE(Active(front));
}

TEST_F(ScreenManagerTest, AMissingTemplateLeavesTheStackAsItWas)
{
    Screen* first = m_screens->PushScreen(Model("First"), false, true);
    // Both calls would hide or remove the current screen if they succeeded, so the template has to
    // be found before the stack is touched.
    EXPECT_EQ(m_screens->ReplaceScreen("Prefabs/Screens/NoSuchScreen", false), nullptr);
    EXPECT_EQ(m_screens->PushScreen("Prefabs/Screens/NoSuchScreen", false, true), nullptr);
    EXPECT_EQ(m_screens->GetScreenStackCount(), 1);
    EXPECT_EQ(m_screens->GetCurrentScreen(), first);
    EXPECT_TRUE(Active(first));
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "NoSuchScreen"));
}
} // namespace

namespace
{
// Replacing at a level keeps the screens up to it (their visibility unchanged), hides the former
// top, destroys the others and pushes the new one; replacing all leaves one screen.
TEST_F(ScreenManagerTest, ReplacingAtAStackLevelKeepsTheScreensBelowIt)
{
    Screen* bottom = m_screens->PushScreen(Model("Bottom"), false, false);
    Screen* middle = m_screens->PushScreen(Model("Middle"), false, false);
    Screen* top = m_screens->PushScreen(Model("Top"), false, true);
    ASSERT_TRUE(Active(bottom));
    ASSERT_FALSE(Active(middle)) << "hidden by the push over it";
    // Handles taken while the screens live: they read null once a screen is destroyed.
    const Engine::Ref<Screen> bottomRef(bottom), middleRef(middle), topRef(top);

    // The level is the number of screens kept: with 1, the stack Bottom, Middle, Top becomes
    // Bottom, Fresh.
    Screen* fresh = m_screens->ReplaceScreenAtStackLevel(Model("Fresh"), 1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(m_screens->GetScreenStackCount(), 2);
    EXPECT_EQ(m_screens->GetScreenStack()[0].Get(), bottom);
    EXPECT_EQ(m_screens->GetCurrentScreen(), fresh);
    EXPECT_TRUE(Active(bottom)) << "visibility unchanged";
    // Top was visible until now, and it is checked before the frame that destroys it.
    EXPECT_FALSE(Active(top)) << "the former top is hidden first";
    Frame();
    EXPECT_FALSE(middleRef.IsAlive());
    EXPECT_FALSE(topRef.IsAlive());

    // Makes the stack Bottom, Fresh, Third, so that replacing all has three screens to clear.
    m_screens->PushScreen(Model("Third"), false, false);
    Screen* only = m_screens->ReplaceAllScreens(Model("Only"));
    EXPECT_EQ(m_screens->GetScreenStackCount(), 1);
    EXPECT_EQ(m_screens->GetCurrentScreen(), only);
    Frame();
    EXPECT_FALSE(bottomRef.IsAlive()) << "all three destroyed";

    // Level 0 would keep no screen at all, which makes it the hardest case for a failed load: Only
    // must still be current.
    m_screens->ReplaceScreenAtStackLevel("Prefabs/Screens/NoSuchScreen", 0);
    EXPECT_EQ(m_screens->GetCurrentScreen(), only) << "a missing template changes nothing";
    EXPECT_EQ(m_screens->ReplaceAllScreens("Prefabs/Screens/NoSuchScreen"), nullptr);
    EXPECT_EQ(m_screens->GetScreenStackCount(), 1);
}

// The canvas of this fixture is a plain object, so both sizes fall back to zero instead of
// failing.
TEST_F(ScreenManagerTest, TheCanvasSizesComeFromItsScalerAndRectangle)
{
    EXPECT_EQ(m_screens->GetCanvasRefResolution(), Engine::Vector2(0.0f)) << "no scaler";
    EXPECT_EQ(m_screens->GetCanvasResolution(), Engine::Vector2(0.0f)) << "no rectangle";
}
} // namespace

#include "tests/platform/ui/UiTestWorld.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEventSystem.h"

namespace
{
// A screen whose own button pops it: the click handler hides it at once, the rest of the
// pointer's release runs on the hidden screen, and it is torn down at the end of the frame.
class ScreenButtonTest : public Squad::Testing::UiTestWorld
{
protected:
    // Unlike the models of the other fixture, these carry a RectTransform, since they sit on a UI
    // canvas and take part in pointer hits.
    static Screen* Model(const char* name)
    {
        Engine::GameObject* model = Engine::GameObject::CreateIn(Engine::World::TemplateScene(), name);
        model->AddComponent<Engine::RectTransform>();
        return model->AddComponent<Screen>();
    }
};

TEST_F(ScreenButtonTest, AScreenPoppedByItsOwnButtonIsTornDownSafely)
{
    Engine::GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    ScreenManager* screens = ScreenManager::Instance();
    screens->SetRootCanvas(canvas);
    // Gives the pop a screen to return to; the push of the second screen hides it.
    screens->PushScreen(Model("Under"), false, true);

    Engine::GameObject* model = Engine::GameObject::CreateIn(Engine::World::TemplateScene(), "Over");
    model->AddComponent<Engine::RectTransform>();
    Screen* modelScreen = model->AddComponent<Screen>();
    // The image gives the button an area of 200 by 80 to hit, placed so that a press at the
    // screen's centre lands on it.
    Engine::UiImage* image = MakeImage("Back", model, Engine::Vector2(0.0f), Engine::Vector2(200, 80));
    image->GetGameObject()->AddComponent<Engine::Button>();

    Screen* over = screens->PushScreen(modelScreen, false, true);
    ASSERT_NE(over, nullptr);
    const Engine::Ref<Screen> overRef(over);
    // The push copied the model, so the handler must go on the copy's button; that is the one
    // under the pointer.
    auto* button = over->GetGameObject()->GetComponentInChildren<Engine::Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->onClick.Subscribe(
        [&]
        {
            ++clicks;
            // Pops the screen while PointerUp is still working on its button. Destroying it right
            // here would pull the object from under that call, which is why removal waits for the
            // end of the frame.
            over->OnBackPressed();
        });

    const Engine::Vector2 centre(SCREEN_WIDTH / 2.0f, SCREEN_HEIGHT / 2.0f);
    // Press and release at the same point make one click.
    Engine::UiEventSystem::Get().PointerDown(0, centre);
    Engine::UiEventSystem::Get().PointerUp(0, centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(over->GetGameObject()->ActiveSelf()) << "hidden at once";
    Frame();
    EXPECT_FALSE(overRef.IsAlive()) << "torn down at the end of the frame";
    EXPECT_EQ(screens->GetScreenStackCount(), 1);
    // The pop has also shown the lower screen again, though it was hidden when the other was
    // pushed.
    EXPECT_TRUE(screens->GetCurrentScreen()->GetGameObject()->ActiveSelf());
    Engine::UiEventSystem::Get().PointerDown(0, centre); // nothing left under the pointer
    Engine::UiEventSystem::Get().PointerUp(0, centre);
    EXPECT_EQ(clicks, 1);
}
} // namespace
