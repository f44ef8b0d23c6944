// The --show-fps readout: the authored template loads into an object kept across scene changes
// whose text shows the frame rate once frames have passed.

#include "support/TestWorld.h"

#include "framework/gameplay/Widgets/FrameCounterWidget.h"
#include "game/GameComponents.h"
#include "game/UI/FpsOverlay.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

#include <chrono>
#include <thread>

namespace
{

class FpsOverlayTest : public Squad::Testing::TestWorld
{
};

TEST_F(FpsOverlayTest, TheReadoutShowsTheFrameRate)
{
    RegisterAllComponents();
    Engine::AssetDatabase::SetDefaultRoot();
    Engine::GameObject* overlay = FpsOverlay::Show();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetScene(), World().DontDestroyOnLoadScene());
    auto* counter = overlay->GetComponentInChildren<FrameCounterWidget>();
    ASSERT_NE(counter, nullptr);
    for (int i = 0; i < 3; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame();
    }
    const std::string shown = counter->GetGameObject()->GetComponent<Engine::Text>()->GetText();
    EXPECT_EQ(shown.rfind("FPS: ", 0), 0u) << shown;
    EXPECT_GT(shown.size(), 5u);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

} // namespace
