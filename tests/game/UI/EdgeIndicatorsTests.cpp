// The play screen's edge arrows on the first stage: every waiting hostage and the tank get an
// arrow when play starts, a freed or removed hostage loses its arrow, and arrows show only for
// targets out of view.

#include "game/Flow/FlowTestWorld.h"

#include "framework/gameplay/Indicators/OnScreenIndicators.h"
#include "game/Squad/Player.h"
#include "game/Tank/Tank.h"
#include "game/UI/EdgeIndicators.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace
{

class EdgeIndicatorsTest : public Squad::Testing::FlowTestWorld
{
protected:
    std::vector<Player*> WaitingHostages() const
    {
        std::vector<Player*> hostages;
        for (const auto& object : Engine::World::Get().Objects())
            if (Player* player = object->IsTemplate() ? nullptr : object->GetComponent<Player>())
                if (player->CurrentState() == GameEnums::PlayerState::HOSTAGE)
                    hostages.push_back(player);
        return hostages;
    }
};

TEST_F(EdgeIndicatorsTest, HostagesAndTheTankGetArrowsThatGoWithThem)
{
    StartMainScene();
    const std::vector<Player*> hostages = WaitingHostages();
    ASSERT_GE(hostages.size(), 2u) << "the first stage has hostages to free";
    Top<StartScreen>()->StartGame();
    Frames(2);
    auto* edges = Top<MWUserInterface::Screen>()->GetGameObject()->GetComponentInChildren<EdgeIndicators>();
    ASSERT_NE(edges, nullptr);
    auto* indicators = MWGameplay::OnScreenIndicators::Instance();
    ASSERT_NE(indicators, nullptr);
    EXPECT_EQ(edges->TrackedHostages(), hostages.size());
    EXPECT_EQ(edges->TrackedTanks(), 1u);
    EXPECT_EQ(indicators->TargetData().size(), hostages.size() + 1);

    // Shown exactly for the targets out of the main camera's view.
    const Engine::Camera* camera = Engine::Camera::Main();
    for (const auto& record : indicators->TargetData())
    {
        const Engine::Vector3 v = camera->WorldToViewportPoint(record.target->GetTransform()->Position());
        const bool inView = v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
        EXPECT_EQ(record.indicator->ActiveSelf(), !inView) << record.target->Name();
    }

    const Engine::Ref<Engine::GameObject> arrow(indicators->TargetData().front().indicator);
    Engine::Destroy(hostages.front()->GetGameObject());
    Frames(2);
    EXPECT_EQ(edges->TrackedHostages(), hostages.size() - 1);
    EXPECT_EQ(indicators->TargetData().size(), hostages.size());
    EXPECT_FALSE(arrow.IsAlive());

    hostages.back()->Rescue();
    for (int i = 0; i < 200 && edges->TrackedHostages() == hostages.size() - 1; ++i)
        Frame();
    EXPECT_EQ(edges->TrackedHostages(), hostages.size() - 2) << "a freed hostage needs no arrow";
    EXPECT_EQ(indicators->TargetData().size(), hostages.size() - 1);
}

} // namespace
