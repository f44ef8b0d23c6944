/*
 * Appends four newly made buckets to the caller's list, which takes ownership of each.
 */
#include "game/SaveData/ProjectSaveDataInterface.h"

#include "framework/core/SaveData/Buckets/BucketGameplaySubmodule.h"
#include "framework/core/SaveData/Buckets/BucketTournaments.h"
#include "game/Ghosts/BucketGhosts.h"
#include "game/SaveData/BucketGameplay.h"

void ProjectSaveDataInterface::CreateProjectBuckets(
    std::vector<std::unique_ptr<MWCore::SaveData::BucketBase>>& bucketsToAdd)
{
    // Entries already in the list are left alone; the new buckets follow them in this order.
    bucketsToAdd.push_back(std::make_unique<MWCore::SaveData::BucketGameplaySubmodule>());
    bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
    bucketsToAdd.push_back(std::make_unique<MWCore::SaveData::BucketTournaments>());
    bucketsToAdd.push_back(std::make_unique<BucketGhosts>());
}
