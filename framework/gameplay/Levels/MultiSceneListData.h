#pragma once
// A level list whose entries hold several scenes: one per stage, or chunks joined into one
// layout, depending on the level order. Optional start, in-between and final scenes. Levels
// past the end of the list loop over its last entries (LevelLooping.h).
//   { "type": "MultiSceneListData", "fields": { "levels": [
//       { "clientId": "L1", "scenes": [ { "m_name": "Stage-1" }, { "m_name": "Stage-2" } ] } ] } }

#include "framework/gameplay/Levels/Level.h"
#include "framework/gameplay/Levels/StageDifficultyData.h"
#include "framework/gameplay/Scenes/SceneReference.h"
#include "platform/assets/SettingsAsset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class MultiSceneListData : public Engine::SettingsAsset
{
public:
    struct Entry
    {
        std::string clientId;
        std::vector<SceneReference> scenes;
        Engine::AssetRef<Engine::SettingsAsset> m_customData;

        // The entry's custom data if it is a T; null otherwise.
        template <class T> const T* GetCustomData() const
        {
            return dynamic_cast<const T*>(m_customData.Get());
        }

        void Reflect(Engine::Fields& fields)
        {
            fields.Field("clientId", clientId);
            fields.Field("scenes", scenes);
            fields.Field("m_customData", m_customData);
        }
    };

    void Reflect(Engine::Fields& fields) override;

    // The scenes of the level, looped onto the list; null for an empty list.
    const std::vector<SceneReference>* GetScenes(int32_t level, int32_t loopedLevelBuffer) const;
    // The whole entry of the level, looped onto the list; null for an empty list.
    const Entry* GetSceneData(int32_t level, int32_t loopedLevelBuffer) const;
    // The client id of entry LoopedLevel(stageIndex); empty for an empty list.
    std::string GetClientId(int32_t stageIndex, int32_t loopedLevelBuffer) const;
    // A local list has no server description: always none (logged once per list).
    std::optional<GameRequests::Level> GetLevelData(int32_t level, int32_t loopedLevelBuffer) const;
    int32_t GetLevelCount() const { return static_cast<int32_t>(levels.size()); }

    bool isDifficultyScaleData = false;
    Engine::AssetRef<StageDifficultyData> stageDifficultyData;
    SceneReference startScene;
    SceneReference inbetweenScene;
    SceneReference finalScene;
    std::vector<Entry> levels;

private:
    mutable bool m_warnedLevelData = false;
};
