#include "game/SaveData/GameSaveData.h"

#include "framework/core/SaveData/SaveTool.h"
#include "game/SaveData/ProjectSaveDataInterface.h"

MWCore::SaveData::SaveDataManager::IDelegate& GameSaveData::ProjectBuckets()
{
    static ProjectSaveDataInterface s_projectBuckets;
    return s_projectBuckets;
}

std::unique_ptr<MWCore::SaveData::SaveDataManager> GameSaveData::CreateStore(Engine::Preferences& preferences)
{
    auto store = std::make_unique<MWCore::SaveData::SaveDataManager>(preferences);
    store->Initialise(&ProjectBuckets());
    return store;
}

int GameSaveData::RunSavesTool(int argc, char** argv, std::ostream& out, std::ostream& err)
{
    return MWCore::SaveData::RunSavesTool(argc, argv, out, err, &ProjectBuckets());
}
