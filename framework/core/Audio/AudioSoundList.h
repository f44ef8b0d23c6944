#pragma once
// The framework's standard sounds, one settings asset for the whole game
// (Resources/Audio/AudioSoundList.asset.json). An entry whose clip is not set plays nothing.

#include "framework/core/Audio/AudioClipReference.h"
#include "platform/assets/SettingsAsset.h"

namespace MWAudio
{

class AudioSoundList final : public Engine::SettingsAsset
{
public:
    void Reflect(Engine::Fields& fields) override;

    AudioClipReference Example;
    AudioClipReference ButtonPositive;
    AudioClipReference ButtonNegative;
    AudioClipReference AutoButton;
    AudioClipReference MusicMain;
    AudioClipReference MusicMenu;
    AudioClipReference UpgradeButton;
    AudioClipReference Talk;
    AudioClipReference NewRecord;
    AudioClipReference PrizeBoxCoins;
    AudioClipReference PrizeBoxTopReward;
    AudioClipReference PrizeBoxKeyUnlocked;
    AudioClipReference ProgressRewardTargetHit;
    AudioClipReference CoinWidgetTallyUp;
    AudioClipReference CoinWidgetTallyDown;
};

} // namespace MWAudio
