#pragma once
// A level list whose entries hold several scenes: one per stage, or chunks joined into one
// layout, depending on the level order. Optional start, in-between and final scenes.
//   { "type": "MultiSceneListData", "fields": { "levels": [
//       { "clientId": "L1", "scenes": [ { "m_name": "Stage-1" }, { "m_name": "Stage-2" } ] } ] } }

#include "framework/gameplay/Scenes/SceneReference.h"
#include "platform/assets/SettingsAsset.h"

#include <cstdint>
#include <string>
#include <vector>

class MultiSceneListData : public Engine::SettingsAsset
{
public:
    struct Entry
    {
        std::string clientId;
        std::vector<SceneReference> scenes;

        void Reflect(Engine::Fields& fields)
        {
            fields.Field("clientId", clientId);
            fields.Field("scenes", scenes);
        }
    };

    void Reflect(Engine::Fields& fields) override;

    // The scenes of the level, looped onto the list; null for an empty list.
    const std::vector<SceneReference>* GetScenes(int32_t level, int32_t loopedLevelBuffer) const;
    int32_t GetLevelCount() const { return static_cast<int32_t>(levels.size()); }

    bool isDifficultyScaleData = false;
    SceneReference startScene;
    SceneReference inbetweenScene;
    SceneReference finalScene;
    std::vector<Entry> levels;
};
