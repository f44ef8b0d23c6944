/*
 * Looks up entries of an authored list with one scene per level; GetScene takes its entry from
 * GetSceneData, where the looping is done.
 */
#include "framework/gameplay/Levels/SimpleSceneListData.h"

#include "framework/gameplay/Levels/LevelLooping.h"
#include "platform/core/Log.h"

void SimpleSceneListData::Reflect(Engine::Fields& fields)
{
    SettingsAsset::Reflect(fields);
    fields.Field("startScene", startScene);
    fields.Field("finalScene", finalScene);
    fields.Field("levels", levels);
}

const SimpleSceneListData::Entry* SimpleSceneListData::GetSceneData(int32_t level,
                                                                    int32_t loopedLevelBuffer) const
{
    const int32_t entry = MWGameplay::LoopedLevel(level, loopedLevelBuffer, GetLevelCount());
    // With 3 entries and buffer 0 the whole list repeats, so level 4 gives entry 1. The pointer
    // stays valid only while levels is unchanged.
    return entry < 0 ? nullptr : &levels[static_cast<size_t>(entry)];
}

const SceneReference* SimpleSceneListData::GetScene(int32_t level, int32_t loopedLevelBuffer) const
{
    const Entry* entry = GetSceneData(level, loopedLevelBuffer);
    return entry ? &entry->scene : nullptr;
}

std::optional<GameRequests::Level> SimpleSceneListData::GetLevelData(int32_t, int32_t) const
{
    // The flag is mutable so that this const query can remember having warned.
    if (!m_warnedLevelData)
    {
        m_warnedLevelData = true;
        Engine::Log::Warning("SimpleSceneListData: an authored list has no server level data");
    }
    return std::nullopt;
}
