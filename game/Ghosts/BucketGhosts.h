#pragma once
// The ghost leader's saved switch: whether the best earlier run of a stage is shown while the
// stage is played again.

#include "framework/core/SaveData/Buckets/BucketBase.h"

class BucketGhosts : public MWCore::SaveData::BucketBase
{
public:
    static constexpr std::string_view STORAGE_KEY = "BUCKET_GHOSTS";
    static constexpr std::string_view GHOST_LEADER_ENABLED = "ghost_leader_enabled";

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const MWCore::SaveData::SaveKeyDefinition> RegisteredKeys() const override;
};
