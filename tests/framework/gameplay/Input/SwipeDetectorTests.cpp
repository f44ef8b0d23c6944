// Swipes: a release far and fast enough from the press raises the event of the direction the
// movement lies within 45 degrees of (y up); a diagonal on the boundary and a swipe with no
// time between press and release raise nothing.

#include "support/TestWorld.h"

#include "framework/gameplay/Input/SwipeDetector.h"

#include <gtest/gtest.h>

namespace
{
using Direction = MWGameplay::SwipeDetector::SwipeDirection;
using Engine::Vector2;

class SwipeDetectorTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_detector = Engine::GameObject::Create("Swipes")->AddComponent<MWGameplay::SwipeDetector>();
    }
    MWGameplay::SwipeDetector* m_detector = nullptr;
};

TEST_F(SwipeDetectorTest, DirectionOfAMovement)
{
    const struct
    {
        Vector2 delta;
        double seconds;
        Direction expected;
    } cases[] = {
        {{-100, 0}, 0.05, Direction::LEFT},  // 2000 pixels per second
        {{-100, 0}, 0.1, Direction::NONE},   // 1000 pixels per second: too slow
        {{100, 20}, 0.05, Direction::RIGHT}, // 11 degrees off
        {{10, 100}, 0.05, Direction::UP},     {{-30, -100}, 0.05, Direction::DOWN},
        {{-100, 100}, 0.01, Direction::NONE},                                    // exactly 45 degrees
        {{100, -100}, 0.01, Direction::NONE}, {{50, 0}, 0.001, Direction::NONE}, // not far enough
        {{-100, 0}, 0.0, Direction::NONE},  // no time: not infinitely fast
        {{-100, 0}, -0.1, Direction::NONE}, // a clock that went back
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.delta.x << ", " << c.delta.y << ") in " << c.seconds << " s");
        EXPECT_EQ(m_detector->Classify(c.delta, c.seconds), c.expected);
    }
}

TEST_F(SwipeDetectorTest, AReleaseIsMeasuredFromItsPress)
{
    EXPECT_EQ(m_detector->EndSwipe(Vector2(0, 0), 1.0f), Direction::NONE); // no press seen
    m_detector->BeginSwipe(Vector2(500, 500), 2.0f);
    EXPECT_EQ(m_detector->EndSwipe(Vector2(500, 400), 2.05f), Direction::DOWN);
    EXPECT_EQ(m_detector->EndSwipe(Vector2(500, 300), 2.1f), Direction::NONE); // already ended
}

} // namespace
