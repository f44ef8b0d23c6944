#include "framework/core/Atrium/AdsAccess.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CrossPromotionAccess.h"
#include "framework/core/Atrium/GDPRAccess.h"
#include "framework/core/Atrium/RatingAccess.h"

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

void Atrium::InitialiseAdsAtrium()
{
    if (IsFree(m_adsAccess.get(), "advertising"))
        m_adsAccess = std::make_shared<AdsAccess>();
}

void Atrium::InitialiseCrossPromotionAtrium()
{
    if (IsFree(m_crossPromotionAccess.get(), "cross-promotion"))
        m_crossPromotionAccess = std::make_shared<CrossPromotionAccess>();
}

void Atrium::InitialiseGDPRAtrium()
{
    if (IsFree(m_gdprAccess.get(), "GDPR"))
        m_gdprAccess = std::make_shared<GDPRAccess>();
}

void Atrium::InitialiseRatingAtrium()
{
    if (IsFree(m_ratingAccess.get(), "rating"))
        m_ratingAccess = std::make_shared<RatingAccess>();
}

} // namespace MWCore
