// The authored joystick widget on a canvas, over a touch area: it finds the joystick (also one
// made after it), sizes itself to the joystick's diameter, shows the ring where the press began
// and the knob at the finger while the press lasts, and hides both on release.

#include "InputTestSupport.h"
#include "support/TestWorld.h"

#include "framework/gameplay/GameplayComponents.h"
#include "framework/gameplay/Input/JoystickWidget.h"
#include "framework/gameplay/Input/MWVirtualJoystick.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Resources.h"
#include "platform/engine/EngineComponents.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Screen.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Vector3;
using MWGameplay::JoystickWidget;
using MWGameplay::MWVirtualJoystick;
using MWGameplay::TouchArea;

void ExpectAt(const Engine::RectTransform* visual, const Vector3& screenPoint)
{
    ASSERT_NE(visual, nullptr);
    const Vector3 p = visual->GetTransform()->Position();
    EXPECT_NEAR(p.x, screenPoint.x, 1e-3f);
    EXPECT_NEAR(p.y, screenPoint.y, 1e-3f);
}

class JoystickWidgetTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::InputSystem::Get().AddSource(&m_script);
        Engine::RegisterEngineComponents();
        MWGameplay::RegisterGameplayComponents();
        Engine::AssetDatabase::SetDefaultRoot();
        Engine::Screen::SetSize(540, 960);
    }
    void TearDown() override
    {
        Engine::InputSystem::Get().RemoveSource(&m_script);
        TestWorld::TearDown();
        Engine::Screen::ResetSize();
    }
    // A canvas with a full-screen touch area holding the authored widget, as the play screen
    // has them.
    JoystickWidget* MakeWidget()
    {
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* area = Engine::GameObject::Create("JoystickArea");
        area->GetTransform()->SetParent(canvas->GetTransform(), false);
        auto* rect = area->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin(Engine::Vector2(0.0f));
        rect->SetAnchorMax(Engine::Vector2(1.0f));
        rect->SetSizeDelta(Engine::Vector2(0.0f));
        area->AddComponent<Engine::UiImage>()->SetColor(Engine::Color(0, 0, 0, 0));
        area->AddComponent<TouchArea>()->SetSupportMultiTouch(false);
        Engine::GameObject* model = Engine::Resources::LoadTemplate("Prefabs/UI/JoystickWidget");
        if (!model)
            return nullptr;
        Engine::GameObject* copy = Engine::Instantiate(model, area->GetTransform());
        return copy->GetComponent<JoystickWidget>();
    }
    void RunTo(int64_t frame)
    {
        while (Engine::Time::FrameCount() < frame)
            Frame();
    }

    Engine::ScriptedInputSource m_script;
};

TEST_F(JoystickWidgetTest, ShowsTheJoystickWhileAFingerIsDown)
{
    JoystickWidget* widget = MakeWidget();
    ASSERT_NE(widget, nullptr);
    Frame();
    EXPECT_EQ(widget->VirtualJoystick(), nullptr);

    // Made after the widget, as a stage loads after the play screen; the first one made wins.
    auto* joystick = Squad::Testing::MakeControl<MWVirtualJoystick>("Leader");
    Squad::Testing::MakeControl<MWVirtualJoystick>("Tank");
    Frame();
    ASSERT_EQ(widget->VirtualJoystick(), joystick);
    const Engine::Rect own = widget->GetGameObject()->GetComponent<Engine::RectTransform>()->GetRect();
    EXPECT_FLOAT_EQ(own.width, 0.2f * 540.0f);
    EXPECT_FLOAT_EQ(own.height, 0.2f * 540.0f);

    Engine::RectTransform* base = joystick->UIVisuals();
    Engine::RectTransform* handle = joystick->UIHandle();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(base->GetGameObject()->ActiveInHierarchy());
    EXPECT_NE(base->GetGameObject()->GetComponent<Engine::UiImage>()->Sprite(), nullptr);
    EXPECT_NE(handle->GetGameObject()->GetComponent<Engine::UiImage>()->Sprite(), nullptr);

    const int64_t now = Engine::Time::FrameCount();
    const Vector3 press(200, 300, 0);
    m_script.PointerDown(now + 1, 1, Engine::Vector2(200, 300));
    m_script.PointerMove(now + 2, 1, Engine::Vector2(230, 280));
    m_script.PointerMove(now + 3, 1, Engine::Vector2(230, 280)); // a frame with the layout pass
    m_script.PointerUp(now + 4, 1, Engine::Vector2(230, 280));
    RunTo(now + 3);
    EXPECT_TRUE(base->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(handle->GetGameObject()->ActiveInHierarchy());
    ExpectAt(base, press);
    ExpectAt(handle, press + Vector3(30, -20, 0));
    RunTo(now + 4);
    EXPECT_FALSE(base->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(handle->GetGameObject()->ActiveInHierarchy());

    // Disabled, the widget gives the visuals back; the joystick then works without them.
    widget->SetEnabled(false);
    EXPECT_EQ(joystick->UIVisuals(), nullptr);
    joystick->ProcessInput(TouchArea::PressType::DOWN, press);
    EXPECT_FALSE(base->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

} // namespace
