/*
 * Builds a save store, initialises it with the shared bucket provider and hands ownership to the
 * caller.
 */
#include "game/SaveData/GameSaveData.h"

#include "game/SaveData/ProjectSaveDataInterface.h"

MWCore::SaveData::SaveDataManager::IDelegate& GameSaveData::ProjectBuckets()
{
    // Static, so the address given to a store outlives CreateStore.
    static ProjectSaveDataInterface s_projectBuckets;
    return s_projectBuckets;
}

std::unique_ptr<MWCore::SaveData::SaveDataManager> GameSaveData::CreateStore(Engine::Preferences& preferences)
{
    auto store = std::make_unique<MWCore::SaveData::SaveDataManager>(preferences);
    store->Initialise(&ProjectBuckets());
    return store;
}
