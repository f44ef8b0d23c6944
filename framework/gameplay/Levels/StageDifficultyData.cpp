/*
 * Registers the difficulty names and per-level difficulties after the base asset's fields.
 */
#include "framework/gameplay/Levels/StageDifficultyData.h"

void StageDifficultyData::Reflect(Engine::Fields& fields)
{
    SettingsAsset::Reflect(fields);
    fields.Field("difficultyList", difficultyList);
    fields.Field("levels", levels);
}
