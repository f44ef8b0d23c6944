/*
 * Keeps four lists of client IDs in memory and copies them to and from the core's saved data under
 * m_inventoryId. ConfigureSystem has to run first: it sets that sub-key, loads the lists, carries
 * over an old save and fills in defaults. After that, a change tests its item through the Has
 * queries, edits the lists and calls Save, which rewrites all four. Without a core, loading and
 * saving are skipped and the lists live in memory alone.
 */
#include "framework/gameplay/Inventory/ItemInventory.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/SaveData/Buckets/BucketGameplaySubmodule.h"
#include "framework/gameplay/Inventory/InventoryItemData.h"

#include <algorithm>

namespace MWGameplay
{
namespace
{
using InventoryKeys = MWCore::SaveData::BucketGameplaySubmodule;
} // namespace

// The empty check comes first, so an empty ID is not found even if a loaded list holds an empty
// string.
bool ItemInventory::Contains(const std::vector<std::string>& list, std::string_view clientID)
{
    return !clientID.empty() && std::find(list.begin(), list.end(), clientID) != list.end();
}

void ItemInventory::ConfigureSystem(std::span<const std::string> defaultItems, std::string_view inventoryID)
{
    // Set before anything else, because the loads, the migration and Save all use it as their
    // sub-key.
    m_inventoryId = std::string(inventoryID);
    if (const MWCore::CoreAccess* core = MWCore::Atrium::Core())
    {
        m_seenItems = core->GetList<std::string>(InventoryKeys::SEEN_ITEMS, m_inventoryId);
        m_equippedItems = core->GetList<std::string>(InventoryKeys::EQUIPPED_ITEMS, m_inventoryId);
        m_skippedItems = core->GetList<std::string>(InventoryKeys::SKIPPED_ITEMS, m_inventoryId);
        m_unlockedItems = core->GetList<std::string>(InventoryKeys::UNLOCKED_ITEMS, m_inventoryId);
    }
    // Must follow the loads: Equip tests m_unlockedItems, and its Save would otherwise write lists
    // not yet loaded over the stored ones. It precedes the defaults so that a migrated item counts
    // as equipped and keeps them out.
    DataMigration();
    if (!m_unlockedItems.empty())
    {
        // The defaults are equipped without being checked as unlocked: a game may equip a
        // default it never lists as unlocked.
        if (m_equippedItems.empty())
            for (const std::string& item : defaultItems)
                if (!item.empty())
                    m_equippedItems.push_back(item);
    }
    else
    {
        // First configuration: defaults "a", "", "b" add a and b to all three lists. They are
        // pushed directly rather than through UnlockItem and Equip, so no events are sent and
        // there is one save at the end.
        for (const std::string& item : defaultItems)
        {
            if (item.empty())
                continue;
            m_unlockedItems.push_back(item);
            m_equippedItems.push_back(item);
            m_seenItems.push_back(item);
        }
    }
    Save();
}

// Reduces the assets to their client IDs and hands over to the string overload. Null entries are
// dropped here; empty IDs are dropped there.
void ItemInventory::ConfigureSystem(std::span<InventoryItemData* const> defaultItems,
                                    std::string_view inventoryID)
{
    std::vector<std::string> ids;
    ids.reserve(defaultItems.size());
    for (const InventoryItemData* item : defaultItems)
        if (item)
            ids.push_back(item->clientID);
    ConfigureSystem(std::span<const std::string>(ids), inventoryID);
}

void ItemInventory::ConfigureSystem(const InventoryItemData* defaultItem, std::string_view inventoryID)
{
    std::vector<std::string> ids;
    if (defaultItem)
        ids.push_back(defaultItem->clientID);
    ConfigureSystem(std::span<const std::string>(ids), inventoryID);
}

void ItemInventory::Save()
{
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    if (!core)
        return;
    core->SetList(InventoryKeys::UNLOCKED_ITEMS, m_unlockedItems, m_inventoryId);
    core->SetList(InventoryKeys::EQUIPPED_ITEMS, m_equippedItems, m_inventoryId);
    core->SetList(InventoryKeys::SKIPPED_ITEMS, m_skippedItems, m_inventoryId);
    core->SetList(InventoryKeys::SEEN_ITEMS, m_seenItems, m_inventoryId);
    core->SaveBucketData();
}

void ItemInventory::DataMigration()
{
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    if (!core)
        return;
    const std::optional<std::string> current =
        core->GetString(InventoryKeys::CURRENT_COSMETIC_ITEM, std::nullopt, m_inventoryId);
    if (!current || current->empty())
        return;
    Equip(*current);
    // With the key gone, the next configuration returns early above and does not equip the old
    // item again.
    core->DeleteKey(InventoryKeys::CURRENT_COSMETIC_ITEM, m_inventoryId);
}

void ItemInventory::UnlockItem(std::string_view clientID)
{
    if (clientID.empty() || HasUnlockedItem(clientID))
        return;
    // A copy, since the view may point into a string held by one of these lists, and push_back can
    // reallocate that list.
    const std::string id(clientID);
    m_unlockedItems.push_back(id);
    m_seenItems.push_back(id);
    SendItemUnlockedEvent(id, m_inventoryId);
    Save();
}

// An item must be unlocked before it can be equipped, and equipping it twice changes nothing. The
// save comes before the event, so listeners run with the change already stored.
void ItemInventory::Equip(std::string_view clientID)
{
    if (!HasUnlockedItem(clientID) || HasEquippedItem(clientID))
        return;
    const std::string id(clientID);
    m_equippedItems.push_back(id);
    Save();
    SendItemEquippedEvent(id, m_inventoryId);
}

void ItemInventory::UnEquip(std::string_view clientID)
{
    if (!HasUnlockedItem(clientID) || !HasEquippedItem(clientID))
        return;
    // Copied before the erase, because a view taken from GetEquippedItems would refer to the
    // removed string by the time the event is sent.
    const std::string id(clientID);
    // The check above guarantees a match; erasing end() would be undefined behaviour.
    m_equippedItems.erase(std::find(m_equippedItems.begin(), m_equippedItems.end(), id));
    Save();
    SendItemUnEquippedEvent(id, m_inventoryId);
}

// Clears the list with a single save and sends no ItemUnEquipped events. Unlike UnEquip it also
// drops equipped items that have since been locked.
void ItemInventory::UnEquipAll()
{
    m_equippedItems.clear();
    Save();
}

void ItemInventory::LockItemWithClientId(std::string_view clientID)
{
    if (!HasUnlockedItem(clientID))
        return;
    m_unlockedItems.erase(std::find(m_unlockedItems.begin(), m_unlockedItems.end(), clientID));
    Save();
}

void ItemInventory::SkipItemWithClientID(std::string_view clientID)
{
    if (!clientID.empty() && !HasUnlockedItem(clientID))
    {
        const std::string id(clientID);
        // No duplicate check: skipping "a" twice makes NumberOfCosmeticsSkipped 2 and lists it
        // twice as seen.
        m_skippedItems.push_back(id);
        m_seenItems.push_back(id);
        SendItemSkippedEvent(id, m_inventoryId);
    }
    Save();
}

void ItemInventory::ClearSkippedItems()
{
    m_skippedItems.clear();
    Save();
}

void ItemInventory::RemoveFromSeenItems(std::string_view clientID)
{
    // Takes out the earliest match; later repeats of the same ID stay in the list.
    auto found = std::find(m_seenItems.begin(), m_seenItems.end(), clientID);
    if (found != m_seenItems.end())
        m_seenItems.erase(found);
}

bool ItemInventory::HasUnlockedItem(std::string_view clientID) const
{
    return Contains(m_unlockedItems, clientID);
}

bool ItemInventory::HasSkippedItem(std::string_view clientID) const
{
    return Contains(m_skippedItems, clientID);
}

bool ItemInventory::HasEquippedItem(std::string_view clientID) const
{
    return Contains(m_equippedItems, clientID);
}

// The events are static and shared by all inventories, so the inventory ID is what lets a listener
// tell them apart.
void ItemInventory::SendItemEquippedEvent(const std::string& clientID, const std::string& inventoryID)
{
    ItemEquipped.Send(clientID, inventoryID);
}

void ItemInventory::SendItemUnEquippedEvent(const std::string& clientID, const std::string& inventoryID)
{
    ItemUnEquipped.Send(clientID, inventoryID);
}

void ItemInventory::SendItemUnlockedEvent(const std::string& clientID, const std::string& inventoryID)
{
    ItemUnlocked.Send(clientID, inventoryID);
}

void ItemInventory::SendItemSkippedEvent(const std::string& clientID, const std::string& inventoryID)
{
    ItemSkipped.Send(clientID, inventoryID);
}

} // namespace MWGameplay
