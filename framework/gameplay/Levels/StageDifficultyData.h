#pragma once
// Difficulty names and, per level, a difficulty per stage (indices into the names). Authored
// beside a level list and kept for tools; nothing in the flow reads it.
//   { "type": "StageDifficultyData", "fields": { "levels": [ { "difficulties": [0, 2] } ] } }

#include "platform/assets/SettingsAsset.h"

#include <cstdint>
#include <string>
#include <vector>

class StageDifficultyData : public Engine::SettingsAsset
{
public:
    struct LevelDifficulties
    {
        std::vector<int32_t> difficulties;

        void Reflect(Engine::Fields& fields) { fields.Field("difficulties", difficulties); }
    };

    void Reflect(Engine::Fields& fields) override;

    std::vector<std::string> difficultyList{"Easy", "Easy medium", "Medium", "Medium Hard", "Hard"};
    std::vector<LevelDifficulties> levels;
};
