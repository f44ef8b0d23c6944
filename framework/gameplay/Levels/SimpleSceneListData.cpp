#include "framework/gameplay/Levels/SimpleSceneListData.h"

#include "framework/gameplay/Levels/LevelLooping.h"

void SimpleSceneListData::Reflect(Engine::Fields& fields)
{
    SettingsAsset::Reflect(fields);
    fields.Field("startScene", startScene);
    fields.Field("finalScene", finalScene);
    fields.Field("levels", levels);
}

const SceneReference* SimpleSceneListData::GetScene(int32_t level, int32_t loopedLevelBuffer) const
{
    const int32_t entry = MWGameplay::LoopedLevel(level, loopedLevelBuffer, GetLevelCount());
    return entry < 0 ? nullptr : &levels[static_cast<size_t>(entry)].scene;
}
