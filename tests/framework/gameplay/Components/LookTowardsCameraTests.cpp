// Turning toward the main camera every frame, once there is one, and again after it is replaced.

#include "support/TestWorld.h"

#include "framework/gameplay/Components/LookTowardsCamera.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Vector3;

class LookTowardsCameraTest : public Squad::Testing::TestWorld
{
protected:
    // The object is returned instead of its component because the test moves it and later destroys
    // it.
    Engine::GameObject* MakeCamera(const Vector3& position)
    {
        Engine::GameObject* go = Engine::GameObject::Create("Camera");
        go->GetTransform()->SetPosition(position);
        go->AddComponent<Engine::Camera>();
        return go;
    }
};

void ExpectForward(const Engine::Transform* transform, const Vector3& direction)
{
    // Normalizing here lets callers pass a plain difference of positions: (0, 5, -5) becomes about
    // (0, 0.707, -0.707).
    const Vector3 expected = Engine::Vec3::Normalize(direction);
    const Vector3 forward = transform->Forward();
    EXPECT_NEAR(forward.x, expected.x, 1e-4f);
    EXPECT_NEAR(forward.y, expected.y, 1e-4f);
    EXPECT_NEAR(forward.z, expected.z, 1e-4f);
}

TEST_F(LookTowardsCameraTest, FollowsTheMainCameraOnceThereIsOne)
{
    Engine::GameObject* looker = Engine::GameObject::Create("Looker");
    looker->GetTransform()->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    looker->AddComponent<MWGameplay::LookTowardsCamera>();
    Frame();
    EXPECT_NEAR(Engine::Quat::Angle(looker->GetTransform()->Rotation(), Engine::Quat::IDENTITY), 0.0f, 1e-3f)
        << "no camera yet: left as it is";

    // Seen from the looker at (1, 0, 0) this camera lies at (0, 5, -5). The move below puts it at
    // (-4, 0, 0) - (1, 0, 0) = (-5, 0, 0), so the direction must be worked out anew and not kept
    // from the first sight.
    Engine::GameObject* camera = MakeCamera(Vector3(1.0f, 5.0f, -5.0f));
    Frame();
    ExpectForward(looker->GetTransform(), Vector3(0.0f, 5.0f, -5.0f));
    camera->GetTransform()->SetPosition(Vector3(-4.0f, 0.0f, 0.0f));
    Frame();
    ExpectForward(looker->GetTransform(), Vector3(-5.0f, 0.0f, 0.0f));

    // The old camera is gone before the new one is made, so a looker that held on to it could not
    // reach the expected (0, 0, 8).
    Engine::DestroyImmediate(camera);
    MakeCamera(Vector3(1.0f, 0.0f, 9.0f));
    Frame();
    ExpectForward(looker->GetTransform(), Vector3(0.0f, 0.0f, 8.0f));
}

} // namespace
