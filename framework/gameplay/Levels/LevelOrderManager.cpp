/*
 * Forwards level questions to one bound level-data source and gives an empty or zero answer when
 * there is none. Set-up finds the source on the own object and binds it through SetLevelData,
 * which passes on the order and then the filters set so far; a filter set later goes straight to
 * the bound source. Queries that need level data go through Source(), which checks for the
 * interface on each call and logs when it is missing.
 */
#include "framework/gameplay/Levels/LevelOrderManager.h"

#include "framework/gameplay/Levels/LevelDataLocal.h"
#include "platform/core/Log.h"

namespace MWGameplay
{

// Only the order is a field; the source is bound at set-up or by code, and the filters are set by
// code.
void LevelOrderManager::Reflect(Engine::Fields& fields)
{
    MonoSingleton::Reflect(fields);
    fields.Field("m_order", m_order);
}

void LevelOrderManager::Init()
{
    LevelDataLocal* found = GetGameObject()->GetComponent<LevelDataLocal>();
    if (!found)
    {
        Engine::Log::Error("LevelOrderManager: no LevelDataLocal on '" + GetGameObject()->Name() +
                           "'; no stage has any scene");
        return;
    }
    // Hands over the order read by Reflect, so the authored value reaches the source.
    SetLevelData(found, m_order);
}

void LevelOrderManager::SetLevelData(Engine::Component* levelData, OrderType order)
{
    m_order = order;
    m_levelData = levelData;
    // The component stays bound even when this cast fails; Source() then finds no interface and
    // queries give their empty answers. A null component also casts to null, so it unbinds the
    // source without the error below.
    ILevelData* source = dynamic_cast<ILevelData*>(levelData);
    if (levelData && !source)
        Engine::Log::Error("LevelOrderManager: '" + levelData->GetGameObject()->Name() +
                           "' has no level-data source");
    if (!source)
        return;
    source->SetOrder(order);
    // Catches up on filters set before there was a source to take them.
    if (m_levelDataFilter)
        source->ApplyDataFilter(m_levelDataFilter);
    if (m_stageDataFilter)
        source->ApplyStageFilter(m_stageDataFilter);
}

ILevelData* LevelOrderManager::Source() const
{
    ILevelData* source = dynamic_cast<ILevelData*>(m_levelData.Get());
    if (!source)
        Engine::Log::Error("LevelOrderManager: no level-data source");
    return source;
}

std::vector<std::string> LevelOrderManager::GetScenes(int32_t level, int32_t stage) const
{
    const ILevelData* source = Source();
    return source ? source->GetScenesInternal(level, stage) : std::vector<std::string>();
}

// The letter between the numbers keeps keys distinct: level 1, stage 12 gives "l1s12", while level
// 11, stage 2 gives "l11s2".
std::string LevelOrderManager::GetSenarioKey(int32_t level, int32_t stage)
{
    std::string key = "l";
    key += std::to_string(level);
    key += 's';
    key += std::to_string(stage);
    return key;
}

int32_t LevelOrderManager::GetStageCount(int32_t level) const
{
    const ILevelData* source = Source();
    return source ? source->GetLevelSizeInternal(level) : 0;
}

std::optional<std::string> LevelOrderManager::GetUniqueId(int32_t level, int32_t stage) const
{
    const ILevelData* source = Source();
    return source ? source->GetUniqueIdInternal(level, stage) : std::nullopt;
}

std::optional<GameRequests::Level> LevelOrderManager::GetServerLevelData(int32_t level, int32_t stage) const
{
    const ILevelData* source = Source();
    return source ? source->GetSeverLevelData(level, stage) : std::nullopt;
}

int32_t LevelOrderManager::GetlevelCount() const
{
    const ILevelData* source = Source();
    return source ? source->GetLevelCount() : 0;
}

int32_t LevelOrderManager::LoopedLevelBuffer() const
{
    const ILevelData* source = Source();
    return source ? source->LoopedLevelBuffer() : 0;
}

std::vector<GameRequests::Level> LevelOrderManager::GetAllLevels() const
{
    std::vector<GameRequests::Level> levels;
    const int32_t count = GetlevelCount();
    // Skipped levels leave no gap, so a position in the result need not equal the level index: if
    // level 1 has no description, level 2 lands at position 1.
    for (int32_t level = 0; level < count; ++level)
        if (std::optional<GameRequests::Level> data = GetServerLevelData(level, 0))
            levels.push_back(std::move(*data));
    return levels;
}

void LevelOrderManager::SetLevelDataFilter(FilterByClientId filter)
{
    // Stored first, so that a source bound later gets it too. The cast is made here rather than
    // through Source(), because having no source yet is no error at this point.
    m_levelDataFilter = std::move(filter);
    if (ILevelData* source = dynamic_cast<ILevelData*>(m_levelData.Get()))
        source->ApplyDataFilter(m_levelDataFilter);
}

void LevelOrderManager::SetStageDataFilter(FilterByClientId filter)
{
    m_stageDataFilter = std::move(filter);
    if (ILevelData* source = dynamic_cast<ILevelData*>(m_levelData.Get()))
        source->ApplyStageFilter(m_stageDataFilter);
}

} // namespace MWGameplay
