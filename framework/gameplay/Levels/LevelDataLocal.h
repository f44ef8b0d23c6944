#pragma once
// The level-data source the game uses: two authored level lists (a simple and a multi list),
// read according to the order the order manager hands over at its set-up.

#include "framework/gameplay/Levels/LevelOrderManager.h"
#include "framework/gameplay/Levels/MultiSceneListData.h"
#include "framework/gameplay/Levels/SimpleSceneListData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

class LevelDataLocal : public Engine::Component
{
public:
    using OrderType = MWGameplay::LevelOrderManager::OrderType;

    static constexpr int32_t MAX_LOOPED_LEVEL_BUFFER = 99999;

    void Reflect(Engine::Fields& fields) override;

    // Also caps the loop buffer at the length of the list the order reads.
    void SetOrder(OrderType order);

    // The stage's scene names, leaving out empty ones. A missing list gives none (error
    // logged); so does a stage outside the level's scenes (LEVELS_WITH_STAGES).
    std::vector<std::string> GetScenesInternal(int32_t level, int32_t stage) const;
    int32_t GetLevelSizeInternal(int32_t level) const;
    int32_t LoopedLevelBuffer() const { return m_loopedLevelBuffer; }
    int32_t GetLevelCount() const;

    // For objects built in code.
    void SetLists(SimpleSceneListData* simpleList, MultiSceneListData* multiList, int32_t loopedLevelBuffer);

private:
    const SimpleSceneListData* Simple() const;
    const MultiSceneListData* Multi() const;
    const std::vector<SceneReference>* LevelScenes(int32_t level) const;

    int32_t m_loopedLevelBuffer = 0;
    Engine::AssetRef<SimpleSceneListData> m_simpleList;
    Engine::AssetRef<MultiSceneListData> m_multiList;
    int32_t m_randomSeedFudge = 0;
    OrderType m_order = OrderType::LEVELS;
};
