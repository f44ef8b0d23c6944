#pragma once
// The core services of a test world: a save store over the given preferences (with the
// gameplay framework's bucket, or the buckets of a given provider), the core access and the
// progress manager. Make it after the world reset of the fixture's SetUp.

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "framework/core/SaveData/Buckets/BucketGameplaySubmodule.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/World.h"

#include <memory>

namespace Squad::Testing
{

class CoreServices
{
public:
    explicit CoreServices(Engine::Preferences& preferences,
                          MWCore::SaveData::SaveDataManager::IDelegate* buckets = nullptr)
        : m_store(std::make_unique<MWCore::SaveData::SaveDataManager>(preferences))
    {
        m_store->Initialise(buckets ? buckets : &m_gameplayBuckets);
        MWCore::Atrium::Instance().InitialiseCoreAtrium(m_store.get());
        MWCore::Atrium::Instance().InitialiseGameCoreAtrium();
    }
    // The core access keeps a pointer to the store: drop it with the store.
    ~CoreServices() { Engine::World::Get().Reset(); }
    CoreServices(const CoreServices&) = delete;
    CoreServices& operator=(const CoreServices&) = delete;

    MWCore::SaveData::SaveDataManager& Store() { return *m_store; }
    MWCore::ProgressManagerAccess& Progress() { return *MWCore::Atrium::GameCore()->ProgressManager(); }

private:
    class GameplayBuckets : public MWCore::SaveData::SaveDataManager::IDelegate
    {
    public:
        void CreateProjectBuckets(
            std::vector<std::unique_ptr<MWCore::SaveData::BucketBase>>& bucketsToAdd) override
        {
            bucketsToAdd.push_back(std::make_unique<MWCore::SaveData::BucketGameplaySubmodule>());
        }
    };

    GameplayBuckets m_gameplayBuckets;
    std::unique_ptr<MWCore::SaveData::SaveDataManager> m_store;
};

} // namespace Squad::Testing
