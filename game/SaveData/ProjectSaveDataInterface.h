#pragma once
// The game's bucket provider: after the core's buckets, the gameplay framework's bucket, the
// game's own bucket and the tournament bucket (so that the tournament mode's keys persist).

#include "framework/core/SaveData/SaveDataManager.h"

class ProjectSaveDataInterface : public MWCore::SaveData::SaveDataManager::IDelegate
{
public:
    void
    CreateProjectBuckets(std::vector<std::unique_ptr<MWCore::SaveData::BucketBase>>& bucketsToAdd) override;
};
