#pragma once
// Advertising. This build shows no advertisements: nothing can be shown, a requested
// interstitial finishes at once and a requested rewarded video reports that it was watched to
// the end at once, so the game never waits for one.

#include <cstdint>
#include <functional>
#include <string_view>

namespace MWCore
{

class AdsManager
{
public:
    enum class VideoResult : int32_t
    {
        Failed = 0,
        FailedNoInternet = 1,
        Skipped = 2,
        Finished = 3,
    };
};

} // namespace MWCore
