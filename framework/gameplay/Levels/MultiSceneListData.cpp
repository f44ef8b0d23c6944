/*
 * Looks up entries of an authored multi-scene list. The scene and client-id queries go through
 * GetSceneData, which alone does the looping, so they agree on the entry for a given level and
 * buffer.
 */
#include "framework/gameplay/Levels/MultiSceneListData.h"

#include "framework/gameplay/Levels/LevelLooping.h"
#include "platform/core/Log.h"

void MultiSceneListData::Reflect(Engine::Fields& fields)
{
    SettingsAsset::Reflect(fields);
    fields.Field("isDifficultyScaleData", isDifficultyScaleData);
    fields.Field("stageDifficultyData", stageDifficultyData);
    fields.Field("startScene", startScene);
    fields.Field("inbetweenScene", inbetweenScene);
    fields.Field("finalScene", finalScene);
    fields.Field("levels", levels);
}

const MultiSceneListData::Entry* MultiSceneListData::GetSceneData(int32_t level,
                                                                  int32_t loopedLevelBuffer) const
{
    const int32_t entry = MWGameplay::LoopedLevel(level, loopedLevelBuffer, GetLevelCount());
    // The index is -1 only for an empty list and otherwise within it: with 4 entries and buffer 2,
    // level 5 gives entry 3. The pointer leads into levels, so changing that vector can invalidate
    // it.
    return entry < 0 ? nullptr : &levels[static_cast<size_t>(entry)];
}

const std::vector<SceneReference>* MultiSceneListData::GetScenes(int32_t level,
                                                                 int32_t loopedLevelBuffer) const
{
    const Entry* entry = GetSceneData(level, loopedLevelBuffer);
    return entry ? &entry->scenes : nullptr;
}

std::string MultiSceneListData::GetClientId(int32_t stageIndex, int32_t loopedLevelBuffer) const
{
    // stageIndex is used as a level here: it picks an entry, not a scene inside one.
    const Entry* entry = GetSceneData(stageIndex, loopedLevelBuffer);
    return entry ? entry->clientId : std::string();
}

std::optional<GameRequests::Level> MultiSceneListData::GetLevelData(int32_t, int32_t) const
{
    if (!m_warnedLevelData)
    {
        m_warnedLevelData = true;
        Engine::Log::Warning("MultiSceneListData: an authored list has no server level data");
    }
    return std::nullopt;
}
