#pragma once
// Answers which scenes, how many stages and which key belong to a (level, stage) pair, through
// the level-data source on its own object (LevelDataLocal), bound once at set-up.

#include "framework/core/Utils/MonoSingleton.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

class LevelDataLocal;

namespace MWGameplay
{

class LevelOrderManager : public MWCore::Utils::MonoSingleton<LevelOrderManager>
{
public:
    enum class OrderType : int32_t
    {
        LEVELS = 0,                        // one stage per level: one scene of the simple list
        LEVELS_WITH_STAGES = 1,            // each scene of a multi-list entry is one stage
        LEVELS_WITH_CHUNKS = 2,            // all scenes of an entry joined, connectors between
        LEVELS_WITH_STAGE_WITH_CHUNKS = 3, // declared; yields no scenes
        OVERRIDE = 4,                      // declared; yields no scenes
    };

    void Reflect(Engine::Fields& fields) override;

    OrderType Order() const { return m_order; }
    // The scene names of the stage; empty (error logged) without a level-data source.
    std::vector<std::string> GetScenes(int32_t level, int32_t stage) const;
    // "l{level}s{stage}": level 3, stage 0 gives "l3s0".
    static std::string GetSenarioKey(int32_t level, int32_t stage);
    int32_t GetStageCount(int32_t level) const;
    int32_t GetlevelCount() const;
    int32_t LoopedLevelBuffer() const;

    // For objects built in code: binds a source (normally found on the own object at set-up).
    void SetLevelData(LevelDataLocal* levelData, OrderType order);

protected:
    void Init() override;

private:
    LevelDataLocal* Source() const;

    OrderType m_order = OrderType::LEVELS;
    Engine::Ref<LevelDataLocal> m_levelData;
};

} // namespace MWGameplay

template <> struct Engine::EnumNames<MWGameplay::LevelOrderManager::OrderType>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"LEVELS", 0},
            {"LEVELS_WITH_STAGES", 1},
            {"LEVELS_WITH_CHUNKS", 2},
            {"LEVELS_WITH_STAGE_WITH_CHUNKS", 3},
            {"OVERRIDE", 4},
        };
        return EnumTable{ENTRIES, 5};
    }
};
