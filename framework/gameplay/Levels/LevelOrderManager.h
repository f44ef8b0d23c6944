#pragma once
// Answers which scenes, how many stages and which ids belong to a (level, stage) pair, through
// the level-data source on its own object (LevelDataLocal), bound once at set-up. Without a
// source every answer is empty (error logged).

#include "framework/core/Utils/MonoSingleton.h"
#include "framework/gameplay/Levels/ILevelData.h"
#include "framework/gameplay/Levels/Level.h"
#include "framework/gameplay/Levels/OrderType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace MWGameplay
{

class LevelOrderManager : public MWCore::Utils::MonoSingleton<LevelOrderManager>
{
public:
    using OrderType = MWGameplay::OrderType;

    void Reflect(Engine::Fields& fields) override;

    OrderType Order() const { return m_order; }
    std::vector<std::string> GetScenes(int32_t level, int32_t stage) const;
    // "l{level}s{stage}": level 3, stage 0 gives "l3s0".
    static std::string GetSenarioKey(int32_t level, int32_t stage);
    int32_t GetStageCount(int32_t level) const;
    std::optional<std::string> GetUniqueId(int32_t level, int32_t stage) const;
    std::optional<GameRequests::Level> GetServerLevelData(int32_t level, int32_t stage) const;
    int32_t GetlevelCount() const;
    int32_t LoopedLevelBuffer() const;
    // The server description of every level's first stage; levels the source cannot describe
    // are left out (the authored lists describe none).
    std::vector<GameRequests::Level> GetAllLevels() const;
    template <class T> const T* GetLevelCustomData(int32_t level) const
    {
        const ILevelData* source = Source();
        return source ? source->GetLevelCustomData<T>(level) : nullptr;
    }

    void SetLevelDataFilter(FilterByClientId filter);
    void SetStageDataFilter(FilterByClientId filter);
    const FilterByClientId& LevelDataFilter() const { return m_levelDataFilter; }
    const FilterByClientId& StageDataFilter() const { return m_stageDataFilter; }

    // For objects built in code: binds a source component implementing ILevelData (normally
    // found on the own object at set-up) and hands it the order.
    void SetLevelData(Engine::Component* levelData, OrderType order);
    ILevelData* LevelData() const { return Source(); }

protected:
    void Init() override;

private:
    ILevelData* Source() const;

    OrderType m_order = OrderType::LEVELS;
    Engine::Ref<Engine::Component> m_levelData;
    FilterByClientId m_levelDataFilter;
    FilterByClientId m_stageDataFilter;
};

} // namespace MWGameplay
