// The tank's gauges ride over the tank on the screen, wherever the camera and the tank are.

#include "TankTestWorld.h"

#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

using Engine::Vector3;

namespace
{

class TankUIAnchorTest : public Squad::Testing::TankTestWorld
{
};

// Three spots under one pitched camera make the counter follow the perspective projection, which
// no fixed screen offset could match.
TEST_F(TankUIAnchorTest, TheCounterStaysOverTheTankOnScreen)
{
    Engine::GameObject* eye = Engine::GameObject::Create("Eye");
    eye->GetTransform()->SetPositionAndRotation(Vector3(0.0f, 18.0f, -14.0f),
                                                Engine::Quat::Euler(52.0f, 0.0f, 0.0f));
    Engine::Camera* camera = eye->AddComponent<Engine::Camera>();
    Tank* tank = MakeTank();
    Engine::Transform* counter = Part(tank, "Gauges/Counter");
    for (const Vector3& at :
         {Vector3(0.0f, 0.0f, 0.0f), Vector3(-6.0f, 0.0f, 8.0f), Vector3(5.0f, 0.0f, -3.0f)})
    {
        SCOPED_TRACE(at.x);
        tank->GetTransform()->SetPosition(at);
        // Without a frame between the move and the check, the gauges would have no chance to
        // follow the tank.
        Frame();
        // The counter's position is already in screen pixels, so it compares directly with the
        // projected point, (-6, 3.4, 8) for the second spot. Depth is left out.
        const Vector3 expected = camera->WorldToScreenPoint(at + Vector3(0.0f, 3.4f, 0.0f));
        const Vector3 shown = counter->Position();
        EXPECT_NEAR(shown.x, expected.x, 1.0f);
        EXPECT_NEAR(shown.y, expected.y, 1.0f);
    }
}

} // namespace
