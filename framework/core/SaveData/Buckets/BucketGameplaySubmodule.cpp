/*
 * Defines the gameplay keys and moves older progress values to the keys of BucketGameCore. Both
 * steps work from one list of key pairs and go through SaveDataManager.
 * TransferAnyKeysToAnotherBucket must run before RemoveAnyOldKeys, which deletes the source
 * values.
 */
#include "framework/core/SaveData/Buckets/BucketGameplaySubmodule.h"

#include "framework/core/SaveData/Buckets/BucketGameCore.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "platform/prefs/Preferences.h"

namespace MWCore::SaveData
{
namespace
{
using Bucket = BucketGameplaySubmodule;
using Kind = SaveValueKind;

// The two older progress keys default to "-1", the same value as NO_OLD_PROGRESS, so an absent key
// is not mistaken for level or stage 0.
constexpr SaveKeyDefinition GAMEPLAY_SUBMODULE_KEYS[] = {
    {Bucket::SIMPLE_BANK_MONEY, Kind::LONG, true, "0"},
    {Bucket::UPGRADE_MANAGER_UPGRADE, Kind::INT, true, ""},
    {Bucket::UPGRADE_DECAY, Kind::FLOAT, true, "0"},
    {Bucket::WHILE_AWAY_TIME_STAMP, Kind::INT, false, ""},
    {Bucket::UPGRADE_PURCHASED, Kind::BOOL, true, "false"},
    {Bucket::UPGRADE_AFFORD_COUNT, Kind::INT, true, "0"},
    {Bucket::UPGRADE_UNAFFORD_COUNT, Kind::INT, true, "0"},
    {Bucket::UNLOCKED_ITEMS, Kind::STRING_LIST, true, "[]"},
    {Bucket::EQUIPPED_ITEMS, Kind::STRING_LIST, true, "[]"},
    {Bucket::SKIPPED_ITEMS, Kind::STRING_LIST, true, "[]"},
    {Bucket::SEEN_ITEMS, Kind::STRING_LIST, true, "[]"},
    {Bucket::CURRENT_COSMETIC_ITEM, Kind::STRING, true, "null"},
    {Bucket::PROGRESS_MANAGER_LEVEL, Kind::INT, false, "-1"},
    {Bucket::PROGRESS_MANAGER_STAGE, Kind::INT, false, "-1"},
    {Bucket::SCORE_MANAGER_BEST_SCORE, Kind::UNTYPED, false, ""},
    {Bucket::EXP_MANAGER_CURRENT_XP, Kind::UNTYPED, false, ""},
    {Bucket::EXP_MANAGER_CURRENT_LEVEL, Kind::UNTYPED, false, ""},
    {Bucket::PROGRESS_REWARD_CURRENT_PERCENT, Kind::UNTYPED, false, ""},
    {Bucket::DOUBLE_BUTTON_IGNORE_COUNT, Kind::UNTYPED, false, ""},
    {Bucket::COSMETIC_UNLOCK_INDEX, Kind::UNTYPED, false, ""},
    {Bucket::OBJECT_CUSTOMISATION_ITEMS_UNLOCKED, Kind::UNTYPED, false, ""},
    {Bucket::OBJECT_CUSTOMISATION_ITEMS_EQUIPPED, Kind::UNTYPED, false, ""},
    {Bucket::OBJECT_CUSTOMISATION_RANDOM_UNLOCK_INDEX, Kind::UNTYPED, false, ""},
};

struct ProgressMove
{
    std::string_view oldKey;
    std::string_view newKey;
};
// The transfer and the removal share this list, so a pair added here is both moved and deleted.
constexpr ProgressMove PROGRESS_MOVES[] = {
    {Bucket::PROGRESS_MANAGER_LEVEL, BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX},
    {Bucket::PROGRESS_MANAGER_STAGE, BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX},
};
} // namespace

std::span<const SaveKeyDefinition> BucketGameplaySubmodule::RegisteredKeys() const
{
    return GAMEPLAY_SUBMODULE_KEYS;
}

void BucketGameplaySubmodule::TransferAnyKeysToAnotherBucket(SaveDataManager& saveDataManager)
{
    for (const ProgressMove& move : PROGRESS_MOVES)
    {
        // An old level 4 is written as level index 4, and an old 0 is moved as well. An absent key
        // reads -1 and is skipped, so progress already under the new key is not overwritten.
        int32_t value = saveDataManager.GetInt(move.oldKey, {}, NO_OLD_PROGRESS);
        if (value != NO_OLD_PROGRESS)
            saveDataManager.SetInt(move.newKey, {}, value);
    }
}

void BucketGameplaySubmodule::RemoveAnyOldKeys(SaveDataManager& saveDataManager)
{
    for (const ProgressMove& move : PROGRESS_MOVES)
    {
        saveDataManager.DeleteKey(move.oldKey, {});
        // The key may also exist as a plain entry outside the bucket; if it stayed, the next start
        // could move its old value over newer progress.
        if (saveDataManager.Preferences().HasKey(move.oldKey))
            saveDataManager.Preferences().DeleteKey(move.oldKey);
    }
}

} // namespace MWCore::SaveData
