// The video-offer report: opened at the first update, closed when the object goes, with the
// offer, its place and whether the button was clicked.

#include "tests/framework/gameplay/Upgrades/UpgradeTestWorld.h"

#include "framework/gameplay/Upgrades/InGameRVOfferedAnalyticsButton.h"
#include "platform/ui/Graphic.h" // Button.h needs it first

#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace
{
using MWGameplay::InGameRVOfferedAnalyticsButton;
using InGameRVOfferedTest = Squad::Testing::UpgradeTestWorld;

TEST_F(InGameRVOfferedTest, TheReportClosesWithTheOfferAndWhetherItWasTaken)
{
    for (bool clicked : {false, true})
    {
        Engine::GameObject* object = Engine::GameObject::Create("Offer");
        Engine::Button* button = object->AddComponent<Engine::Button>();
        auto* offer = object->AddComponent<InGameRVOfferedAnalyticsButton>();
        offer->SetOfferReward("coins_x2");
        offer->SetAdLocation("level_complete");
        Frame();
        EXPECT_GE(offer->EventKey(), 0) << "opened at the first update";
        if (clicked)
            button->onClick.Send();
        Engine::DestroyImmediate(object);

        const auto& record = Records().back();
        EXPECT_EQ(record.EventName(), InGameRVOfferedAnalyticsButton::EVENT_NAME);
        EXPECT_EQ(*record.FindValue("generic_string_0")->AsString(), "coins_x2");
        EXPECT_EQ(*record.FindValue("generic_string_1")->AsString(), "level_complete");
        EXPECT_EQ(*record.FindValue("generic_bool_0")->AsBool(), clicked);
    }
}
} // namespace
