#pragma once
// The pop-up that covers the game while a rewarded advertisement plays. Advertising is inert in
// this build, so it is never shown; it has nothing beyond the pop-up base.

#include "framework/core/PopUps/PopUpBase.h"

namespace MWAds::UI
{

class RewardAdBlocker : public MWCore::UI::PopUpBase
{
};

} // namespace MWAds::UI
