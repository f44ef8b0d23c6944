// The touch heat map: which cell a press lands in (edges, corners, outside, bad numbers), the
// counters stopping at 255, the recording switches, and the Base64 text of the counts.

#include "support/TestWorld.h"

#include "framework/core/Encoding/Base64.h"
#include "framework/gameplay/Input/TouchCounterRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Screen.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace
{
using MWGameplay::TouchCounterRecorder;
using Grid = TouchCounterRecorder::GridSize;

class TouchCounterRecorderTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::Screen::SetSize(500, 1000);
        m_recorder = Engine::GameObject::Create("HeatMap")->AddComponent<TouchCounterRecorder>();
    }
    void TearDown() override
    {
        TestWorld::TearDown();
        Engine::Screen::ResetSize();
    }
    TouchCounterRecorder* m_recorder = nullptr;
};

TEST(TouchCounterRecorderCells, CellOfAPress)
{
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float INF = std::numeric_limits<float>::infinity();
    const std::optional<size_t> none;
    // Pixels from the top left of a 500 x 1000 screen on the 5 x 10 grid unless said otherwise.
    const struct
    {
        Grid grid;
        float x, y, width, height;
        std::optional<size_t> expected;
    } cases[] = {
        {{5, 10}, 0, 0, 500, 1000, 0},          // top left corner
        {{5, 10}, 499, 0, 500, 1000, 4},        // top row, last column
        {{5, 10}, 99.9f, 99.9f, 500, 1000, 0},  // just inside the first cell
        {{5, 10}, 100, 100, 500, 1000, 6},      // the next cell on both axes
        {{5, 10}, 0, 1000, 500, 1000, 45},      // the bottom edge: the last row
        {{5, 10}, 500, 1000, 500, 1000, 49},    // bottom right corner
        {{5, 10}, 500.5f, 10, 500, 1000, none}, // past the right side, not the next row
        {{5, 10}, -0.5f, 10, 500, 1000, none},  {{5, 10}, 10, -1, 500, 1000, none},
        {{5, 10}, 10, 1001, 500, 1000, none},   {{5, 10}, NaN, 10, 500, 1000, none},
        {{5, 10}, 10, INF, 500, 1000, none},    {{5, 10}, 10, 10, 0, 1000, none}, // no screen
        {{5, 10}, 10, 10, 500, 0, none},        {{1, 1}, 250, 999, 500, 1000, 0},
        {{3, 2}, 499, 999, 500, 1000, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.grid.columns << "x" << c.grid.rows << " at (" << c.x << ", "
                                        << c.y << ") on " << c.width << "x" << c.height);
        EXPECT_EQ(TouchCounterRecorder::CellIndex(c.grid, c.x, c.y, c.width, c.height), c.expected);
    }
}

TEST_F(TouchCounterRecorderTest, PressesFromBelowAndFromAHostPage)
{
    m_recorder->StartHeatMap(false);
    ASSERT_EQ(m_recorder->GridCounterData().size(), 50u);
    m_recorder->RecordMousePress(499, 999); // pixels from the bottom left: top row, last column
    m_recorder->RecordMousePress(0, 0);     // the bottom left pixel: the last row
    m_recorder->RecordMousePress(600, 0);   // off the screen
    m_recorder->UpdateCounter(499, 999);    // from the top left: bottom row, last column
    const std::vector<uint8_t>& counts = m_recorder->GridCounterData();
    EXPECT_EQ(counts[4], 1);
    EXPECT_EQ(counts[45], 1);
    EXPECT_EQ(counts[49], 1);
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 0), 47);
}

TEST_F(TouchCounterRecorderTest, CountersStopAt255)
{
    m_recorder->StartHeatMap(true);
    for (int i = 0; i < 300; ++i)
        m_recorder->UpdateCounter(10, 10);
    EXPECT_EQ(m_recorder->GridCounterData()[0], 255);
}

TEST_F(TouchCounterRecorderTest, RecordingSwitches)
{
    // Before a start: no grid, no text, nothing counted.
    m_recorder->UpdateCounter(10, 10);
    m_recorder->RecordMousePress(10, 10);
    EXPECT_EQ(m_recorder->GetBase64(), "");
    EXPECT_TRUE(m_recorder->GridCounterData().empty());

    m_recorder->StartHeatMap(true);
    EXPECT_TRUE(m_recorder->IsHTML());
    m_recorder->UpdateCounter(10, 10);
    m_recorder->StopHeatMap();
    m_recorder->UpdateCounter(10, 10);
    m_recorder->RecordMousePress(10, 990);
    EXPECT_FALSE(m_recorder->StartedHeatMap());
    EXPECT_EQ(m_recorder->GridCounterData()[0], 1);
    EXPECT_EQ(MWCore::Utils::Base64::Decode(m_recorder->GetBase64()).value()[0], '\x01');

    m_recorder->ResetHeatMap();
    EXPECT_TRUE(m_recorder->StartedHeatMap());
    EXPECT_EQ(m_recorder->GridCounterData(), std::vector<uint8_t>(50, 0));
    EXPECT_EQ(m_recorder->GetBase64(), std::string(64, 'A') + "AAA=");
}

TEST_F(TouchCounterRecorderTest, Base64OfTheCounts)
{
    m_recorder->SetRecordGridSize({2, 2});
    m_recorder->StartHeatMap(true);
    for (int i = 0; i < 0xFB; ++i) // bottom right: 0xFB
        m_recorder->UpdateCounter(400, 900);
    m_recorder->UpdateCounter(400, 100); // top right: 0x01
    // 00 01 00 FB, row after row from the top.
    EXPECT_EQ(m_recorder->GetBase64(), "AAEA+w==");
}

TEST_F(TouchCounterRecorderTest, GridSizesBelowOneAreRaised)
{
    m_recorder->SetRecordGridSize({0, -3});
    m_recorder->StartHeatMap(false);
    EXPECT_EQ(m_recorder->RecordGridSize(), (Grid{1, 1}));
    EXPECT_EQ(m_recorder->GridCounterData().size(), 1u);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "raised to at least 1 x 1"));

    m_recorder->SetRecordGridSize({-1, 4});
    m_recorder->OnValidate();
    EXPECT_EQ(m_recorder->RecordGridSize(), (Grid{1, 4}));
    EXPECT_EQ(m_recorder->GridCounterData().size(), 4u);
}

TEST_F(TouchCounterRecorderTest, CountsThePrimaryPointersPressesEachFrameUnlessInWebMode)
{
    Engine::ScriptedInputSource script;
    Engine::InputSystem::Get().AddSource(&script);
    const int64_t next = Engine::Time::FrameCount() + 1;
    script.PointerDown(next, 1, Engine::Vector2(450, 950));     // a finger: top right
    script.PointerUp(next + 1, 1, Engine::Vector2(450, 950));   //
    script.PointerDown(next + 2, 0, Engine::Vector2(50, 50));   // the mouse: bottom left
    script.PointerDown(next + 2, 1, Engine::Vector2(450, 950)); // the same frame: one press
    m_recorder->StartHeatMap(false);
    Frames(3);
    const std::vector<uint8_t> counts = m_recorder->GridCounterData();
    EXPECT_EQ(counts[4], 1);
    EXPECT_EQ(counts[45], 1);
    EXPECT_EQ(m_recorder->GetBase64(),
              MWCore::Utils::Base64::Encode(std::string(counts.begin(), counts.end())));

    m_recorder->StartHeatMap(true); // fed from outside only
    script.PointerDown(Engine::Time::FrameCount() + 1, 2, Engine::Vector2(50, 50));
    script.PointerUp(Engine::Time::FrameCount() + 1, 0, Engine::Vector2(50, 50));
    script.PointerDown(Engine::Time::FrameCount() + 2, 0, Engine::Vector2(50, 50));
    Frames(2);
    EXPECT_EQ(m_recorder->GridCounterData(), std::vector<uint8_t>(50, 0));
    Engine::InputSystem::Get().RemoveSource(&script);
}

} // namespace
