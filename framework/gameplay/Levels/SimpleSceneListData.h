#pragma once
// A level list of one scene per level, with an optional start and final scene around each.
//   { "type": "SimpleSceneListData", "fields": { "startScene": { "m_name": "" },
//     "levels": [ { "scene": { "m_name": "Stage-1" } } ] } }

#include "framework/gameplay/Scenes/SceneReference.h"
#include "platform/assets/SettingsAsset.h"

#include <cstdint>
#include <vector>

class SimpleSceneListData : public Engine::SettingsAsset
{
public:
    struct Entry
    {
        SceneReference scene;

        void Reflect(Engine::Fields& fields) { fields.Field("scene", scene); }
    };

    void Reflect(Engine::Fields& fields) override;

    // The scene of the level, looped onto the list; null for an empty list.
    const SceneReference* GetScene(int32_t level, int32_t loopedLevelBuffer) const;
    int32_t GetLevelCount() const { return static_cast<int32_t>(levels.size()); }

    SceneReference startScene;
    SceneReference finalScene;
    std::vector<Entry> levels;
};
