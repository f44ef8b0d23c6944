#pragma once
// A saved inventory of collectable items, named by client IDs: which are unlocked (in unlock
// order), equipped, skipped (repeats kept) and seen. Each inventory has an ID, the sub-key of its
// four saved lists ("unlocked_items", "equiped_items", "skipped_items", "seen_cosmetics"), so
// several can live side by side. It must be configured before use; from then on every change but
// RemoveFromSeenItems is saved to storage at once, and each unlock, equip, unequip and skip is
// announced through the static events with the item and the inventory ID.
//
// A null or empty client ID names no item: every change ignores it and every query is false.
// A saved list that does not decode starts empty (the store keeps its old text aside).

#include "platform/events/Event.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class InventoryItemData;

namespace MWGameplay
{

class ItemInventory
{
public:
    // (clientID, inventoryID)
    using StringDelegate = Engine::Delegate<const std::string&, const std::string&>;
    static inline Engine::Event<const std::string&, const std::string&> ItemEquipped{
        Engine::EventScope::STATIC};
    static inline Engine::Event<const std::string&, const std::string&> ItemUnEquipped{
        Engine::EventScope::STATIC};
    static inline Engine::Event<const std::string&, const std::string&> ItemUnlocked{
        Engine::EventScope::STATIC};
    static inline Engine::Event<const std::string&, const std::string&> ItemSkipped{
        Engine::EventScope::STATIC};

    // Loads the saved lists of inventoryID. On a first configuration (nothing unlocked) the
    // default items become unlocked, equipped and seen; later, when nothing is equipped, the
    // defaults are equipped again.
    void ConfigureSystem(std::span<const std::string> defaultItems, std::string_view inventoryID);
    void ConfigureSystem(std::span<InventoryItemData* const> defaultItems, std::string_view inventoryID);
    void ConfigureSystem(const InventoryItemData* defaultItem, std::string_view inventoryID);

    void Save();
    // An older save's "current_cosmetic" becomes equipped, and the old key goes.
    void DataMigration();

    void UnlockItem(std::string_view clientID);
    void Equip(std::string_view clientID);
    void UnEquip(std::string_view clientID);
    void UnEquipAll();
    // The item stays equipped and seen.
    void LockItemWithClientId(std::string_view clientID);
    void SkipItemWithClientID(std::string_view clientID);
    void ClearSkippedItems();
    // Not saved until the next Save.
    void RemoveFromSeenItems(std::string_view clientID);

    int32_t NumberOfItemsUnlocked() const { return static_cast<int32_t>(m_unlockedItems.size()); }
    int32_t NumberOfCosmeticsSkipped() const { return static_cast<int32_t>(m_skippedItems.size()); }
    const std::vector<std::string>& GetEquippedItems() const { return m_equippedItems; }
    const std::vector<std::string>& GetUnlockedItems() const { return m_unlockedItems; }
    const std::vector<std::string>& GetSeenItems() const { return m_seenItems; }
    const std::vector<std::string>& GetSkippedItems() const { return m_skippedItems; }
    bool HasUnlockedItem(std::string_view clientID) const;
    bool HasSkippedItem(std::string_view clientID) const;
    bool HasEquippedItem(std::string_view clientID) const;

    const std::string& InventoryId() const { return m_inventoryId; }

    static void SendItemEquippedEvent(const std::string& clientID, const std::string& inventoryID);
    static void SendItemUnEquippedEvent(const std::string& clientID, const std::string& inventoryID);
    static void SendItemUnlockedEvent(const std::string& clientID, const std::string& inventoryID);
    static void SendItemSkippedEvent(const std::string& clientID, const std::string& inventoryID);

private:
    static bool Contains(const std::vector<std::string>& list, std::string_view clientID);

    std::string m_inventoryId;
    std::vector<std::string> m_unlockedItems;
    std::vector<std::string> m_skippedItems;
    std::vector<std::string> m_seenItems;
    std::vector<std::string> m_equippedItems;
};

} // namespace MWGameplay
