#pragma once
// Something that hands out items as the player progresses.

#include <string>

class InventoryItemData;

class IProgressRewardable
{
public:
    virtual ~IProgressRewardable() = default;

    virtual bool HasUnlockedAllProgressRewardItems() = 0;
    // The next item to unlock; null when there is none.
    virtual InventoryItemData* GetNextProgressRewardUnlock() = 0;
    virtual void UnlockItemWithClientId(const std::string& clientID, bool equip) = 0;
    virtual void SkipItemWithClientId(const std::string& clientID) = 0;
};
