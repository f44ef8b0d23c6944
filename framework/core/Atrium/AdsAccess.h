#pragma once
// The advertising access object. Advertising is inert in this build (see AdsManager): nothing
// can be shown, and the finish callbacks run before the call returns.

#include "framework/core/Ads/AdsManager.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace MWCore
{

class AdsAccess
{
public:
    using VideoResult = AdsManager::VideoResult;

    bool CanShowInterstitialAd(std::string_view location) const;
    bool CanShowRewardAd(std::string_view location) const;
    void ShowInterstitialAd(std::string_view location, const std::function<void()>& interstitialFinished);
    void ShowRewardAd(std::string_view location, const std::function<void(VideoResult)>& rewardAdFinished);
    void SetBannerAdsEnabled(bool enabled);
    void SetBannerSizeToRegular();
    void SetBannerSizeToRectangular();
    void SetBannerBackgroundColor(uint32_t rgba);
    bool IsAdShowing() const { return false; }

    // Requests made so far, for the debug view.
    int32_t InterstitialRequests() const { return m_interstitialRequests; }
    int32_t RewardRequests() const { return m_rewardRequests; }

private:
    int32_t m_interstitialRequests = 0;
    int32_t m_rewardRequests = 0;
};

} // namespace MWCore
