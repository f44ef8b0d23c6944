#include "framework/gameplay/Levels/MultiSceneListData.h"

#include "framework/gameplay/Levels/LevelLooping.h"

void MultiSceneListData::Reflect(Engine::Fields& fields)
{
    SettingsAsset::Reflect(fields);
    fields.Field("isDifficultyScaleData", isDifficultyScaleData);
    fields.Field("startScene", startScene);
    fields.Field("inbetweenScene", inbetweenScene);
    fields.Field("finalScene", finalScene);
    fields.Field("levels", levels);
}

const std::vector<SceneReference>* MultiSceneListData::GetScenes(int32_t level,
                                                                 int32_t loopedLevelBuffer) const
{
    const int32_t entry = MWGameplay::LoopedLevel(level, loopedLevelBuffer, GetLevelCount());
    return entry < 0 ? nullptr : &levels[static_cast<size_t>(entry)].scenes;
}
