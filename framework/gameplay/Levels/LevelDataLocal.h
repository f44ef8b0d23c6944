#pragma once
// The level-data source the game uses: two authored level lists (a simple and a multi list),
// read according to the order the order manager hands over at its set-up. Levels past the end
// of the active list loop over its last m_loopedLevelBuffer entries (0: all of them).
//
// An empty or missing active list is refused when the order is set (error logged); every
// answer is then empty. A stage outside its level's scenes gives no scenes (error logged).
// Server data, filters and the levels-updated notification have no source here: the level data
// is none, the filters are kept but change nothing, and the notification is never sent.

#include "framework/gameplay/Levels/ILevelData.h"
#include "framework/gameplay/Levels/MultiSceneListData.h"
#include "framework/gameplay/Levels/SimpleSceneListData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

class LevelDataLocal : public Engine::Component, public MWGameplay::ILevelData
{
public:
    using OrderType = MWGameplay::OrderType;

    static constexpr int32_t MAX_LOOPED_LEVEL_BUFFER = 99999;

    void Reflect(Engine::Fields& fields) override;

    // Also caps the loop buffer at the length of the list the order reads.
    void SetOrder(OrderType order) override;
    // False when the active list is missing or empty (set by SetOrder).
    bool HasLevels() const { return GetLevelCount() > 0; }

    std::vector<std::string> GetScenesInternal(int32_t level, int32_t stage) const override;
    int32_t LoopedLevelBuffer() const override { return m_loopedLevelBuffer; }
    int32_t GetLevelSizeInternal(int32_t level) const override;
    std::optional<std::string> GetUniqueIdInternal(int32_t level, int32_t stage) const override;
    std::optional<GameRequests::Level> GetSeverLevelData(int32_t level, int32_t stage) const override;
    int32_t GetLevelCount() const override;
    void ApplyDataFilter(MWGameplay::FilterByClientId filterFunc) override;
    void ApplyStageFilter(MWGameplay::FilterByClientId filterFunc) override;
    LevelsUpdated& LevelsUpdatedEvent() override { return m_levelsUpdatedEvent; }

    int32_t RandomSeedFudge() const { return m_randomSeedFudge; }
    OrderType Order() const { return m_order; }

    // For objects built in code.
    void SetLists(SimpleSceneListData* simpleList, MultiSceneListData* multiList, int32_t loopedLevelBuffer);

protected:
    const Engine::SettingsAsset* GetLevelCustomDataAsset(int32_t level) const override;

private:
    const SimpleSceneListData* Simple() const;
    const MultiSceneListData* Multi() const;
    const std::vector<SceneReference>* LevelScenes(int32_t level) const;
    // An authored list (one read from a file) is checked when the order is set: a level with
    // no stage, or a stage naming a scene that is not in the build, is an error naming the file
    // and the field, so that a broken list shows at start-up rather than when a player gets to
    // that level. Lists made in code are left to their makers.
    void CheckAuthoredList() const;

    LevelsUpdated m_levelsUpdatedEvent;
    int32_t m_loopedLevelBuffer = 0;
    Engine::AssetRef<SimpleSceneListData> m_simpleList;
    Engine::AssetRef<MultiSceneListData> m_multiList;
    int32_t m_randomSeedFudge = 0;
    OrderType m_order = OrderType::LEVELS;
    int32_t m_authoredLoopedLevelBuffer = 0;
};
