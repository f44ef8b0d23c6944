/*
 * Declares the bucket that owns the current progress keys. BucketGameplaySubmodule writes to them
 * when it moves progress out of its older keys, so both buckets depend on these names.
 */
#pragma once
// The progress manager's level and stage indices (from 0).

#include "framework/core/SaveData/Buckets/BucketBase.h"

namespace MWCore::SaveData
{

class BucketGameCore : public BucketBase
{
public:
    static constexpr std::string_view STORAGE_KEY = "BUCKET_GAME_CORE";
    static constexpr std::string_view PROGRESS_MANAGER_LEVEL_INDEX = "progress_manager_level_index";
    static constexpr std::string_view PROGRESS_MANAGER_STAGE_INDEX = "progress_manager_stage_index";

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const SaveKeyDefinition> RegisteredKeys() const override;
};

} // namespace MWCore::SaveData
