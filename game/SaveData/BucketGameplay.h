#pragma once
// The game's own bucket. Its one key has no user; it is kept so that the stored bucket and its
// key stay the same as in earlier versions.

#include "framework/core/SaveData/Buckets/BucketBase.h"

class BucketGameplay : public MWCore::SaveData::BucketBase
{
public:
    static constexpr std::string_view STORAGE_KEY = "BUCKET_GAMEPLAY";
    static constexpr std::string_view SAMPLE_LEY = "sample_ley";

    std::string_view GetBucketKey() const override { return STORAGE_KEY; }
    std::span<const MWCore::SaveData::SaveKeyDefinition> RegisteredKeys() const override;
};
