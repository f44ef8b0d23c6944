// The frame counter: one sample per frame from the wall-clock gap, newest first, at most 30,
// shown as their mean in "#.##"; a frame in the same millisecond adds no infinite sample.

#include "support/TestWorld.h"

#include "framework/gameplay/Widgets/FrameCounterWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace
{

class FrameCounterWidgetTest : public Squad::Testing::TestWorld
{
protected:
    FrameCounterWidget* Make()
    {
        Engine::GameObject* label = Engine::GameObject::Create("Fps");
        m_text = label->AddComponent<Engine::Text>();
        return label->AddComponent<FrameCounterWidget>();
    }
    Engine::Text* m_text = nullptr;
};

TEST_F(FrameCounterWidgetTest, SamplesAreNewestFirstCappedAndShownAsTheirMean)
{
    FrameCounterWidget* counter = Make();
    const int64_t start = FrameCounterWidget::NowMilliseconds() + 1000;
    counter->Tick(start); // the first sample covers the time since creation: about one second
    ASSERT_EQ(counter->Samples().size(), 1u);
    EXPECT_NEAR(counter->Samples()[0], 1.0f, 0.05f);

    counter->Tick(start + 20);
    counter->Tick(start + 60);
    EXPECT_FLOAT_EQ(counter->Samples()[0], 25.0f);
    EXPECT_FLOAT_EQ(counter->Samples()[1], 50.0f);
    counter->Tick(start + 60); // the same millisecond: no sample, no "inf"
    EXPECT_EQ(counter->Samples().size(), 3u);

    int64_t now = start + 60;
    for (int i = 0; i < 40; ++i)
        counter->Tick(now += 16);
    EXPECT_EQ(counter->Samples().size(), FrameCounterWidget::MAX_SAMPLES);
    EXPECT_EQ(m_text->GetText(), "FPS: 62.5");
    counter->Tick(now += 17);
    EXPECT_EQ(m_text->GetText(), "FPS: 62.38") << "(29 x 62.5 + 58.82) / 30, two decimals";
}

TEST(FrameCounterWidgetFormat, AtMostTwoDecimalsWithoutTrailingZeros)
{
    const struct
    {
        float rate;
        const char* shown;
    } cases[] = {{59.944f, "59.94"}, {60.0f, "60"}, {59.999f, "60"},
                 {12.5f, "12.5"},    {0.5f, ".5"},  {0.0f, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(FrameCounterWidget::FormatRate(c.rate), c.shown) << c.rate;
}

} // namespace
