#pragma once
// A level list of one scene per level, with an optional start and final scene around each.
// Levels past the end of the list loop over its last entries (LevelLooping.h).
//   { "type": "SimpleSceneListData", "fields": { "startScene": { "m_name": "" },
//     "levels": [ { "scene": { "m_name": "Stage-1" }, "m_customData": "Levels/Extra" } ] } }

#include "framework/gameplay/Levels/Level.h"
#include "framework/gameplay/Scenes/SceneReference.h"
#include "platform/assets/SettingsAsset.h"

#include <cstdint>
#include <optional>
#include <vector>

class SimpleSceneListData : public Engine::SettingsAsset
{
public:
    struct Entry
    {
        SceneReference scene;
        Engine::AssetRef<Engine::SettingsAsset> m_customData;

        // The entry's custom data if it is a T; null otherwise.
        template <class T> const T* GetCustomData() const
        {
            return dynamic_cast<const T*>(m_customData.Get());
        }

        void Reflect(Engine::Fields& fields)
        {
            fields.Field("scene", scene);
            fields.Field("m_customData", m_customData);
        }
    };

    void Reflect(Engine::Fields& fields) override;

    // The scene of the level, looped onto the list; null for an empty list.
    const SceneReference* GetScene(int32_t level, int32_t loopedLevelBuffer) const;
    // The whole entry of the level, looped onto the list; null for an empty list.
    const Entry* GetSceneData(int32_t level, int32_t loopedLevelBuffer) const;
    // A local list has no server description: always none (logged once per list).
    std::optional<GameRequests::Level> GetLevelData(int32_t level, int32_t loopedLevelBuffer) const;
    int32_t GetLevelCount() const { return static_cast<int32_t>(levels.size()); }

    SceneReference startScene;
    SceneReference finalScene;
    std::vector<Entry> levels;

private:
    mutable bool m_warnedLevelData = false;
};
