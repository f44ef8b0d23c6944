#include "support/TestWorld.h"
#include "support/VectorExpect.h"

#include "framework/gameplay/Cameras/CameraUtils.h"
#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <cmath>
#include <limits>
#include <vector>

using MWGameplay::CameraUtils;

namespace
{
using Squad::Testing::ExpectNear;

float HalfTan(float degrees)
{
    return std::tan(degrees * 0.5f * Engine::Mathf::DEG2RAD);
}

TEST(CameraUtilsTest, OnlyScreensTallerThanTheStandardAspectAreLargeDevices)
{
    struct Case
    {
        int32_t width, height;
        bool large;
    };
    // 1944 / 1080 is exactly 1.8 in single precision (in double it would be a hair above).
    const Case cases[] = {{1080, 1944, false}, {1080, 2340, true}, {1080, 1920, false}, {540, 960, false},
                          {1080, 1945, true},  {0, 960, false},    {540, 0, false},     {1920, 1080, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CameraUtils::PlayingOnLargeDevice(c.width, c.height), c.large)
            << c.width << "x" << c.height;

    Engine::Screen::SetSize(1080, 2340);
    EXPECT_TRUE(CameraUtils::PlayingOnLargeDevice());
    Engine::Screen::ResetSize();
    EXPECT_FALSE(CameraUtils::PlayingOnLargeDevice());
}

class CameraFramingTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::Screen::SetSize(1000, 1000); // aspect 1
        m_camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
        m_camera->SetFieldOfView(60.0f);
    }
    void TearDown() override
    {
        Engine::Screen::ResetSize();
        TestWorld::TearDown();
    }

    Engine::GameObject* At(const Engine::Vector3& position)
    {
        Engine::GameObject* object = Engine::GameObject::Create("thing");
        object->GetTransform()->SetPosition(position);
        return object;
    }
    Engine::Vector3 CameraPosition() const { return m_camera->GetTransform()->Position(); }

    Engine::Camera* m_camera = nullptr;
};

TEST_F(CameraFramingTest, TheCameraBacksAwayAlongItsViewUntilTheLargerSideFits)
{
    // Points around the origin: box centre (0, 1.5, 0), size 4 x 3, padding 1 on each side.
    // Wide: (2 + 4) / 2 / tan 30 beats (2 + 3) / 2 / tan 30.
    std::vector<Engine::GameObject*> objects{At({-2, 0, 0}), nullptr, At({2, 0, 0}), At({0, 3, 0})};
    CameraUtils::PositionCamera(m_camera, objects, Engine::Vector3(0), 1.0f);
    ExpectNear(CameraPosition(), {0, 1.5f, -3.0f / HalfTan(60.0f)});

    // Tall, and turned: the camera keeps its rotation and backs off along its own forward.
    m_camera->GetTransform()->SetEulerAngles({0, 90, 0});
    const Engine::Bounds boxes[] = {{{10, 0, 0}, {0.5f, 4, 0.5f}}};
    CameraUtils::PositionCamera(m_camera, boxes, Engine::Vector3(10, 0, 0), 0.0f);
    ExpectNear(CameraPosition(), {10 - 4.0f / HalfTan(60.0f), 0, 0});
    ExpectNear(m_camera->GetTransform()->EulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(CameraFramingTest, AnEmptyListStandsBehindTheOriginAtThePaddingDistance)
{
    struct Case
    {
        int32_t width, height;
        float padding;
        float distance;
    };
    // Portrait: the narrow horizontal angle (60 x 0.5) decides. Landscape: half of 60 x 2 is
    // 60 degrees, so the vertical angle decides. Very wide: half of 60 x 6.5 is past 180
    // degrees, where the tangent is positive again and would give a bogus distance; the width
    // is left out.
    const Case cases[] = {{500, 1000, 2.0f, 2.0f / HalfTan(30.0f)},
                          {2000, 1000, 2.0f, 2.0f / HalfTan(60.0f)},
                          {6500, 1000, 2.0f, 2.0f / HalfTan(60.0f)},
                          {1000, 1000, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        Engine::Screen::SetSize(c.width, c.height);
        m_camera->GetTransform()->SetPosition({9, 9, 9});
        CameraUtils::PositionCamera(m_camera, std::span<Engine::GameObject* const>{},
                                    Engine::Vector3(1, 2, 3), c.padding);
        ExpectNear(CameraPosition(), Engine::Vector3(1, 2, 3 - c.distance), 1e-3f);
    }
}

TEST_F(CameraFramingTest, NonFiniteInputIsLeftOutAndAMissingCameraIsIgnored)
{
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    std::vector<Engine::GameObject*> objects{At({NaN, 0, 0}), At({0, 2, 0})};
    CameraUtils::PositionCamera(m_camera, objects, Engine::Vector3(0), 0.0f);
    ExpectNear(CameraPosition(), {0, 1, -1.0f / HalfTan(60.0f)});

    const Engine::Bounds broken[] = {{{0, 0, 0}, {NaN, 1, 1}}};
    CameraUtils::PositionCamera(m_camera, broken, Engine::Vector3(0), 0.0f);
    ExpectNear(CameraPosition(), {0, 0, 0});

    CameraUtils::PositionCamera(nullptr, broken, Engine::Vector3(0), 1.0f);
    CameraUtils::MoveToPositionToRenderBounds(nullptr, 1.0f, Engine::Bounds{});
}
} // namespace
