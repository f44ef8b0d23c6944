// The data-only pop-ups and records are registered for authored data, with their initial values.

#include "support/TestWorld.h"

#include "framework/core/CoreComponents.h"
#include "framework/core/PopUps/GDPRData.h"
#include "platform/assets/ComponentRegistry.h"

#include <gtest/gtest.h>

namespace
{
using DataOnlyPopUpsTest = Squad::Testing::TestWorld;

// Looks up the data-only pop-ups by name in the component registry and the GDPR record among the
// settings, then checks the text keys a new record starts with.
TEST_F(DataOnlyPopUpsTest, TheyAreRegisteredAndTheConsentKeysHaveTheirDefaults)
{
    // Comes first because the lookups below find only what has been registered.
    MWCore::RegisterCoreComponents();
    for (const char* name :
         {"PopUpGDPR", "RatePopUp", "RewardAdBlocker", "AndroidAdIcon", "MAXBannerBackgroundCtrl", "PopUpSettings"})
        EXPECT_NE(Engine::ComponentRegistry::Find(name), nullptr) << name;
    EXPECT_NE(Engine::ComponentRegistry::FindSettings("GDPRData"), nullptr);

    // Nothing is loaded into the record, so these are its own initial values.
    const MWGDPR::GDPR::GDPRData data;
    EXPECT_EQ(data.revokeConsentIosNoTrackingKey, "GDPR.IosRevokeConsentNoTracking");
    EXPECT_EQ(data.titleNoTrackingKey, "GDPR.TitleNoTracking");
    EXPECT_EQ(MWGDPR::GDPR::GDPRData::BodyLink{}.bodyNoTrackingKey, "GDPR.BodyNoTracking");
}
} // namespace
