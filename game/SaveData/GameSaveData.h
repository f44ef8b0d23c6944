#pragma once
// The game's entry points to its save store: the store with every bucket of the game, loaded,
// for the start-up; and the game's buckets for tools over the same store (`squad saves`).
//
// Start-up: `auto store = GameSaveData::CreateStore(preferences);` before the main scene loads
// (this loads every bucket and moves the older keys), then `store->DoOnApplicationPause(true)`
// on focus loss and `store->DoOnApplicationQuit()` on quit (each writes every changed bucket
// and saves the preferences store in one transaction), `store->Save()` for an explicit save.

#include "framework/core/SaveData/SaveDataManager.h"

#include <memory>

namespace Engine
{
class Preferences;
}

class GameSaveData
{
public:
    // The store lives on `preferences`, which must outlive it.
    static std::unique_ptr<MWCore::SaveData::SaveDataManager> CreateStore(Engine::Preferences& preferences);
    static MWCore::SaveData::SaveDataManager::IDelegate& ProjectBuckets();
};
