// Presses on a full-screen touch area, through the engine's pointer path (scripted input, the
// input system, the UI event system), driving a joystick: press, drag and release; the single
// finger followed in single-touch mode; a release lost to focus loss or a pause; and an area
// re-enabled while its finger is still down.

#include "InputTestSupport.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Input/MWVirtualJoystick.h"
#include "framework/gameplay/Input/TouchArea.h"
#include "platform/app/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Screen.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Vector2;
using MWGameplay::MWVirtualJoystick;
using MWGameplay::TouchArea;
using Squad::Testing::RecordingReceiver;

class TouchAreaTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::InputSystem::Get().AddSource(&m_script);
        Engine::Screen::SetSize(1000, 1600); // a joystick radius of 100 pixels
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();

        Engine::GameObject* area = Engine::GameObject::Create("TouchArea");
        area->GetTransform()->SetParent(canvas->GetTransform(), false);
        auto* rect = area->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin(Vector2(0.0f));
        rect->SetAnchorMax(Vector2(1.0f));
        rect->SetSizeDelta(Vector2(0.0f));
        area->AddComponent<Engine::UiImage>()->SetColor(Engine::Color(0, 0, 0, 0));
        m_area = area->AddComponent<TouchArea>();

        m_joystick = Squad::Testing::MakeControl<MWVirtualJoystick>("Joystick");
        m_receiver = Squad::Testing::MakeReceiver();
        m_joystick->RegisterControllable(m_receiver);
    }
    void TearDown() override
    {
        Engine::InputSystem::Get().RemoveSource(&m_script);
        TestWorld::TearDown();
        Engine::Screen::ResetSize();
    }
    void RunTo(int64_t frame)
    {
        while (Engine::Time::FrameCount() < frame)
            Frame();
    }

    Engine::ScriptedInputSource m_script;
    TouchArea* m_area = nullptr;
    MWVirtualJoystick* m_joystick = nullptr;
    RecordingReceiver* m_receiver = nullptr;
};

TEST_F(TouchAreaTest, PressDragAndReleaseDriveTheJoystick)
{
    m_script.PointerDown(2, 1, Vector2(500, 800));
    m_script.PointerMove(3, 1, Vector2(550, 800));
    m_script.PointerMove(4, 1, Vector2(500, 700));
    m_script.PointerUp(5, 1, Vector2(500, 700));
    RunTo(2);
    EXPECT_TRUE(TouchArea::IsInputDown());
    EXPECT_EQ(m_joystick->PressPosition(), Engine::Vector3(500, 800, 0));
    RunTo(6);
    EXPECT_FALSE(TouchArea::IsInputDown());
    EXPECT_EQ(m_receiver->log, "start changed(0.50,0.00) changed(0.00,-1.00) stop ");
}

TEST_F(TouchAreaTest, SingleTouchFollowsTheFirstFingerOnly)
{
    m_area->SetSupportMultiTouch(false);
    m_script.PointerDown(2, 1, Vector2(500, 800));
    m_script.PointerDown(3, 2, Vector2(100, 100)); // ignored
    m_script.PointerMove(4, 1, Vector2(550, 800));
    m_script.PointerMove(4, 2, Vector2(900, 100)); // moved last, but not the followed finger
    m_script.PointerUp(5, 2, Vector2(900, 100));   // not the followed finger's release
    m_script.PointerUp(6, 1, Vector2(550, 800));
    RunTo(5);
    EXPECT_TRUE(TouchArea::IsInputDown());
    RunTo(7);
    EXPECT_EQ(m_receiver->log, "start changed(0.50,0.00) stop ");
    EXPECT_EQ(m_joystick->PressPosition(), Engine::Vector3(500, 800, 0));
}

TEST_F(TouchAreaTest, LostFocusOrPauseReleasesOnceAndLetsTheNextPressIn)
{
    for (const bool pause : {false, true})
    {
        SCOPED_TRACE(pause ? "pause" : "focus loss");
        m_area->SetSupportMultiTouch(false);
        m_receiver->log.clear();
        const int64_t start = Engine::Time::FrameCount() + 1;
        m_script.PointerDown(start, 1, Vector2(500, 800));
        m_script.PointerMove(start + 1, 1, Vector2(550, 800));
        if (!pause)
            m_script.FocusLost(start + 2);
        RunTo(start + 1);
        if (pause)
            Engine::Application::SetPaused(true); // reported by the window between frames
        RunTo(start + 3);
        EXPECT_FALSE(TouchArea::IsInputDown());
        EXPECT_EQ(m_receiver->log, "start changed(0.50,0.00) stop ");

        // The finger's own release never comes (it was taken away); the next press works.
        if (pause)
            Engine::Application::SetPaused(false);
        else
            m_script.FocusGained(start + 3);
        m_script.PointerUp(start + 3, 1, Vector2(550, 800));
        m_script.PointerDown(start + 4, 2, Vector2(300, 300));
        m_script.PointerUp(start + 5, 2, Vector2(300, 300));
        RunTo(start + 5);
        EXPECT_EQ(m_receiver->log, "start changed(0.50,0.00) stop start stop ");
    }
}

TEST_F(TouchAreaTest, AnAreaReEnabledWhileItsFingerIsDownReleasesOnce)
{
    m_script.PointerDown(2, 1, Vector2(500, 800));
    m_script.PointerMove(4, 1, Vector2(560, 800));
    m_script.PointerUp(5, 1, Vector2(560, 800));
    RunTo(2);
    m_area->SetEnabled(false); // releases
    EXPECT_FALSE(TouchArea::IsInputDown());
    m_area->SetEnabled(true);
    RunTo(6); // the finger's release reaches the area again: no second release
    EXPECT_EQ(m_receiver->log, "start stop ");
    EXPECT_FALSE(m_joystick->MouseDown());
}

} // namespace
