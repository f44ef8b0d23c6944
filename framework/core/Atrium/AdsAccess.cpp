/*
 * Answers that no advertisement can be shown, yet completes each show request at once, so callers
 * waiting for the callback carry on. Also holds the locator's initialiser for this access.
 */
#include "framework/core/Atrium/AdsAccess.h"

#include "framework/core/Atrium/Atrium.h"

#include <memory>

namespace MWCore
{

bool AdsAccess::CanShowInterstitialAd(std::string_view) const
{
    return false;
}

bool AdsAccess::CanShowRewardAd(std::string_view) const
{
    return false;
}

void AdsAccess::ShowInterstitialAd(std::string_view, const std::function<void()>& interstitialFinished)
{
    // Counted before the callback, so a callback that reads the count sees its own request.
    ++m_interstitialRequests;
    if (interstitialFinished)
        interstitialFinished();
}

void AdsAccess::ShowRewardAd(std::string_view, const std::function<void(VideoResult)>& rewardAdFinished)
{
    ++m_rewardRequests;
    if (rewardAdFinished)
        rewardAdFinished(VideoResult::Finished);
}

// No banner exists to change.
void AdsAccess::SetBannerAdsEnabled(bool) {}
void AdsAccess::SetBannerSizeToRegular() {}
void AdsAccess::SetBannerSizeToRectangular() {}
void AdsAccess::SetBannerBackgroundColor(uint32_t) {}

// Defined here because make_shared needs the complete AdsAccess type.
void Atrium::InitialiseAdsAtrium()
{
    if (IsFree(m_adsAccess.get(), "advertising"))
        m_adsAccess = std::make_shared<AdsAccess>();
}

} // namespace MWCore
