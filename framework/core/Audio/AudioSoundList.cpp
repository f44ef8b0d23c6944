/*
 * Binds each standard sound to its key in the settings asset, after the base class's own fields. A
 * sound added to the header needs a line here too, or its authored clip never reaches the member.
 */
#include "framework/core/Audio/AudioSoundList.h"

namespace MWAudio
{

void AudioSoundList::Reflect(Engine::Fields& fields)
{
    SettingsAsset::Reflect(fields);
    fields.Field("Example", Example);
    fields.Field("ButtonPositive", ButtonPositive);
    fields.Field("ButtonNegative", ButtonNegative);
    fields.Field("AutoButton", AutoButton);
    fields.Field("MusicMain", MusicMain);
    fields.Field("MusicMenu", MusicMenu);
    fields.Field("UpgradeButton", UpgradeButton);
    fields.Field("Talk", Talk);
    fields.Field("NewRecord", NewRecord);
    fields.Field("PrizeBoxCoins", PrizeBoxCoins);
    fields.Field("PrizeBoxTopReward", PrizeBoxTopReward);
    fields.Field("PrizeBoxKeyUnlocked", PrizeBoxKeyUnlocked);
    fields.Field("ProgressRewardTargetHit", ProgressRewardTargetHit);
    fields.Field("CoinWidgetTallyUp", CoinWidgetTallyUp);
    fields.Field("CoinWidgetTallyDown", CoinWidgetTallyDown);
}

} // namespace MWAudio
