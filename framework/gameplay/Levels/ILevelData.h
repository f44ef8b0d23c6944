#pragma once
// A source of level data for the level order manager: which scenes make up a stage, how many
// stages a level has, and the ids a level server would know them by. The game's source reads
// authored lists (LevelDataLocal); a server-backed source would implement the same operations.

#include "framework/gameplay/Levels/Level.h"
#include "framework/gameplay/Levels/OrderType.h"
#include "platform/assets/SettingsAsset.h"
#include "platform/events/Event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace MWGameplay
{

// Keeps a level or stage whose client id it accepts.
using FilterByClientId = std::function<bool(const std::string& clientId)>;

class ILevelData
{
public:
    using LevelsUpdated = Engine::Event<>;

    virtual ~ILevelData() = default;

    virtual std::vector<std::string> GetScenesInternal(int32_t level, int32_t stage) const = 0;
    virtual int32_t LoopedLevelBuffer() const = 0;
    virtual int32_t GetLevelSizeInternal(int32_t level) const = 0;
    // A scene name that identifies the stage; none where the order has no such name.
    virtual std::optional<std::string> GetUniqueIdInternal(int32_t level, int32_t stage) const = 0;
    virtual void SetOrder(OrderType order) = 0;
    // None where the source has no server description of the level.
    virtual std::optional<GameRequests::Level> GetSeverLevelData(int32_t level, int32_t stage) const = 0;
    virtual int32_t GetLevelCount() const = 0;
    virtual void ApplyDataFilter(FilterByClientId filterFunc) = 0;
    virtual void ApplyStageFilter(FilterByClientId filterFunc) = 0;
    // Sent when the source's levels change (a server source after a download).
    virtual LevelsUpdated& LevelsUpdatedEvent() = 0;

    // The level's custom data if it is a T; null otherwise.
    template <class T> const T* GetLevelCustomData(int32_t level) const
    {
        return dynamic_cast<const T*>(GetLevelCustomDataAsset(level));
    }

protected:
    virtual const Engine::SettingsAsset* GetLevelCustomDataAsset(int32_t level) const = 0;
};

} // namespace MWGameplay
