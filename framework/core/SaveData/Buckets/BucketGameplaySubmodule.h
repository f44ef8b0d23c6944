#pragma once
// The gameplay framework's values: coins per currency, upgrade levels, decay and purchase
// counters, the offline-earnings stamp, the inventory lists, and the progress keys of the older
// layout, which are moved to the core's progress keys at start-up and then deleted.

#include "framework/core/SaveData/Buckets/BucketBase.h"

namespace MWCore::SaveData
{

class BucketGameplaySubmodule : public BucketBase
{
public:
    static constexpr std::string_view STORAGE_KEY = "BUCKET_GAMEPLAYSUBMODULE";

    static constexpr std::string_view SIMPLE_BANK_MONEY = "simple_bank_money";
    static constexpr std::string_view UPGRADE_MANAGER_UPGRADE = "upgrade_manager_upgrade";
    static constexpr std::string_view UPGRADE_DECAY = "upgrade_decay";
    static constexpr std::string_view WHILE_AWAY_TIME_STAMP = "while_away_time_stamp";
    static constexpr std::string_view UPGRADE_PURCHASED = "upgrade_purchased";
    static constexpr std::string_view UPGRADE_AFFORD_COUNT = "upgrade_afford_cost";
    static constexpr std::string_view UPGRADE_UNAFFORD_COUNT = "upgrade_unafford_cost";
    static constexpr std::string_view UNLOCKED_ITEMS = "unlocked_items";
    static constexpr std::string_view EQUIPPED_ITEMS = "equiped_items";
    static constexpr std::string_view SKIPPED_ITEMS = "skipped_items";
    static constexpr std::string_view SEEN_ITEMS = "seen_cosmetics";
    static constexpr std::string_view CURRENT_COSMETIC_ITEM = "current_cosmetic";
    static constexpr std::string_view PROGRESS_MANAGER_LEVEL = "progress_manager_level";
    static constexpr std::string_view PROGRESS_MANAGER_STAGE = "progress_manager_stage";
    static constexpr std::string_view SCORE_MANAGER_BEST_SCORE = "best_score";
    static constexpr std::string_view EXP_MANAGER_CURRENT_XP = "current_xp";
    static constexpr std::string_view EXP_MANAGER_CURRENT_LEVEL = "current_level";
    static constexpr std::string_view PROGRESS_REWARD_CURRENT_PERCENT = "progress_reward_current_progress";
    static constexpr std::string_view DOUBLE_BUTTON_IGNORE_COUNT = "double_button_ignore_count";
    static constexpr std::string_view COSMETIC_UNLOCK_INDEX = "cosmetic_unlock_index";
    static constexpr std::string_view OBJECT_CUSTOMISATION_ITEMS_UNLOCKED =
        "mwgameplay_object_customisation_unlocked_items";
    static constexpr std::string_view OBJECT_CUSTOMISATION_ITEMS_EQUIPPED =
        "mwgameplay_object_customisation_equipped_items";
    static constexpr std::string_view OBJECT_CUSTOMISATION_RANDOM_UNLOCK_INDEX =
        "object_customisation_random_unlock_index";

    // The older progress keys read -1 when absent.
    static constexpr int32_t NO_OLD_PROGRESS = -1;

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const SaveKeyDefinition> RegisteredKeys() const override;
    // Copies "progress_manager_level"/"_stage" (from this bucket, or from plain entries of the
    // layout before buckets) to "progress_manager_level_index"/"_stage_index".
    void TransferAnyKeysToAnotherBucket(SaveDataManager& saveDataManager) override;
    // Deletes the older progress keys from the bucket and from the preferences store, so the
    // move happens once. Both reach storage in the same save as the moved values.
    void RemoveAnyOldKeys(SaveDataManager& saveDataManager) override;
};

} // namespace MWCore::SaveData
