#pragma once
// "ad_reward_offered": an open record counting the reward advertisements offered while it is
// open. Callers add to the public OfferedCount of the open record (GetOrJoinEvent); the count is
// sent as "app_ad_value" when the record is closed.

#include "framework/core/Analytics/OpenSchema.h"

#include <cstdint>
#include <string_view>

namespace MWAnalytics::Analytics
{

class RewardAdOfferedSchema : public OpenSchema
{
public:
    static constexpr std::string_view EVENT_NAME = "ad_reward_offered";

    RewardAdOfferedSchema() : OpenSchema(std::string(EVENT_NAME)) {}

    void UpdateParameters() override { SetParameter<AppAdValue>(OfferedCount); }

    int32_t OfferedCount = 0;
};

} // namespace MWAnalytics::Analytics
