#include "framework/gameplay/Levels/LevelOrderManager.h"

#include "framework/gameplay/Levels/LevelDataLocal.h"
#include "platform/core/Log.h"

namespace MWGameplay
{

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
    SetLevelData(found, m_order);
}

void LevelOrderManager::SetLevelData(LevelDataLocal* levelData, OrderType order)
{
    m_order = order;
    m_levelData = levelData;
    if (levelData)
        levelData->SetOrder(order);
}

LevelDataLocal* LevelOrderManager::Source() const
{
    LevelDataLocal* source = m_levelData.Get();
    if (!source)
        Engine::Log::Error("LevelOrderManager: no level-data source");
    return source;
}

std::vector<std::string> LevelOrderManager::GetScenes(int32_t level, int32_t stage) const
{
    LevelDataLocal* source = Source();
    return source ? source->GetScenesInternal(level, stage) : std::vector<std::string>();
}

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
    LevelDataLocal* source = Source();
    return source ? source->GetLevelSizeInternal(level) : 0;
}

int32_t LevelOrderManager::GetlevelCount() const
{
    LevelDataLocal* source = Source();
    return source ? source->GetLevelCount() : 0;
}

int32_t LevelOrderManager::LoopedLevelBuffer() const
{
    LevelDataLocal* source = Source();
    return source ? source->LoopedLevelBuffer() : 0;
}

} // namespace MWGameplay
