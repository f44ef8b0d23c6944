// The item inventory: the first and later configurations with defaults, the older
// "current_cosmetic" key, every change with its announcement, skips with repeats, a locked item
// left equipped, empty IDs, and the lists through a restart.

#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/SaveData/Buckets/BucketGameplaySubmodule.h"
#include "framework/gameplay/Inventory/InventoryItemData.h"
#include "framework/gameplay/Inventory/ItemInventory.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace
{
using MWGameplay::ItemInventory;
using InventoryTestKeys = MWCore::SaveData::BucketGameplaySubmodule;
using ItemList = std::vector<std::string>;

class ItemInventoryTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The services work over the preferences of the base fixture, which is why a second set
        // can read what the first one stored.
        m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
        // The events are static and shared by all inventories, so each entry carries the inventory
        // ID after the "@".
        for (auto* event : {&ItemInventory::ItemEquipped, &ItemInventory::ItemUnEquipped,
                            &ItemInventory::ItemUnlocked, &ItemInventory::ItemSkipped})
            event->Subscribe([this, event](const std::string& item, const std::string& inventory)
                             { m_events.push_back(Name(event) + " " + item + "@" + inventory); });
    }
    void TearDown() override
    {
        // Released before the base fixture is torn down, because the services were built on its
        // preferences.
        m_services.reset();
        TestWorld::TearDown();
    }
    // Tells the events apart by address; an address that is none of the first three counts as
    // "skipped".
    static std::string Name(const void* event)
    {
        if (event == &ItemInventory::ItemEquipped)
            return "equipped";
        if (event == &ItemInventory::ItemUnEquipped)
            return "unequipped";
        return event == &ItemInventory::ItemUnlocked ? "unlocked" : "skipped";
    }
    // A new run over what reached storage.
    void Restart()
    {
        // The reset must come first: the assignment alone would build the new services while the
        // old ones were still alive.
        m_services.reset();
        m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
    }
    void Configure(ItemInventory& inventory, const ItemList& defaults, const char* id = "hats")
    {
        // The span only views the list, and callers pass temporaries, so it is valid for the
        // length of this call and no longer.
        inventory.ConfigureSystem(std::span<const std::string>(defaults), id);
    }

    std::unique_ptr<Squad::Testing::CoreServices> m_services;
    std::vector<std::string> m_events;
};

// With nothing stored for the ID, the defaults go into all three lists in the order given.
TEST_F(ItemInventoryTest, AFirstConfigurationUnlocksEquipsAndSeesTheDefaults)
{
    ItemInventory inventory;
    Configure(inventory, {"a", "b"});
    EXPECT_EQ(inventory.GetUnlockedItems(), (ItemList{"a", "b"}));
    EXPECT_EQ(inventory.GetEquippedItems(), (ItemList{"a", "b"}));
    EXPECT_EQ(inventory.GetSeenItems(), (ItemList{"a", "b"}));
    EXPECT_TRUE(m_events.empty()) << "configuration announces nothing";
}

TEST_F(ItemInventoryTest, ChangesAreAnnouncedAndEveryListComesBackAfterARestart)
{
    {
        // The inner scope ends this inventory before the restart, so the second one can know its
        // lists from storage only.
        ItemInventory inventory;
        Configure(inventory, {"a"});
        inventory.UnlockItem("b");
        inventory.UnlockItem("b"); // already unlocked
        inventory.Equip("b");
        inventory.Equip("c"); // locked: nothing
        inventory.UnEquip("a");
        inventory.SkipItemWithClientID("c");
        inventory.SkipItemWithClientID("c"); // repeats are kept
        inventory.SkipItemWithClientID("b"); // unlocked: not skipped
        inventory.UnlockItem("");
        inventory.Equip("");
        // Five entries for ten calls: the repeated unlock, the locked equip, the skip of an
        // unlocked item and the two empty IDs leave no trace, while each of the two skips of "c"
        // is announced.
        EXPECT_EQ(m_events, (ItemList{"unlocked b@hats", "equipped b@hats", "unequipped a@hats",
                                      "skipped c@hats", "skipped c@hats"}));
        EXPECT_EQ(inventory.NumberOfCosmeticsSkipped(), 2);
        EXPECT_FALSE(inventory.HasEquippedItem(""));
    }
    Restart(); // nothing but the inventory's own saves reached storage
    ItemInventory inventory;
    Configure(inventory, {"a"});
    EXPECT_EQ(inventory.GetUnlockedItems(), (ItemList{"a", "b"}));
    // "a" is a default but is not equipped again, because the stored list already has "b" in it.
    EXPECT_EQ(inventory.GetEquippedItems(), (ItemList{"b"}));
    EXPECT_EQ(inventory.GetSkippedItems(), (ItemList{"c", "c"}));
    // "a" is seen as a default and "b" is added once although it was both unlocked and equipped.
    // Skipping counts as seeing, and there the repeats are kept.
    EXPECT_EQ(inventory.GetSeenItems(), (ItemList{"a", "b", "c", "c"}));

    ItemInventory other; // another inventory ID keeps its own lists
    Configure(other, {"x"}, "boots");
    EXPECT_EQ(other.GetUnlockedItems(), (ItemList{"x"}));
}

TEST_F(ItemInventoryTest, ALaterConfigurationWithNothingEquippedEquipsTheDefaults)
{
    {
        ItemInventory inventory;
        Configure(inventory, {"a"});
        inventory.UnlockItem("b");
        // An empty equipped list is what lets the next configuration fall back on its defaults;
        // with one item left in it they would be passed over.
        inventory.UnEquipAll();
    }
    Restart();
    ItemInventory inventory;
    Configure(inventory, {"a", "z"});
    // "z" is new among the defaults, yet a later configuration does not unlock it. It ends up
    // equipped and still locked.
    EXPECT_EQ(inventory.GetUnlockedItems(), (ItemList{"a", "b"}));
    EXPECT_EQ(inventory.GetEquippedItems(), (ItemList{"a", "z"})) << "the defaults, unlocked or not";
}

TEST_F(ItemInventoryTest, AnOlderCurrentCosmeticIsEquippedAndItsKeyDeleted)
{
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    // The stored list makes this a later configuration. With nothing equipped the default "a"
    // would be chosen, so getting "b" shows that the older key is read before that fallback.
    core->SetList(InventoryTestKeys::UNLOCKED_ITEMS, ItemList{"a", "b"}, "hats");
    core->SetString(InventoryTestKeys::CURRENT_COSMETIC_ITEM, "b", "hats");
    ItemInventory inventory;
    Configure(inventory, {"a"});
    EXPECT_EQ(inventory.GetEquippedItems(), (ItemList{"b"}));
    EXPECT_FALSE(core->GetString(InventoryTestKeys::CURRENT_COSMETIC_ITEM, std::nullopt, "hats").has_value());
}

TEST_F(ItemInventoryTest, LockingLeavesTheItemEquippedAndSeenAndSeenRemovalWaitsForASave)
{
    ItemInventory inventory;
    Configure(inventory, {"a", "b"});
    inventory.LockItemWithClientId("a");
    EXPECT_FALSE(inventory.HasUnlockedItem("a"));
    EXPECT_TRUE(inventory.HasEquippedItem("a"));
    // UnEquip works on unlocked items only, so an item locked while equipped stays on until it is
    // unlocked again or removed some other way.
    inventory.UnEquip("a"); // no longer unlocked: nothing
    EXPECT_TRUE(inventory.HasEquippedItem("a"));
    inventory.ClearSkippedItems();

    // Changes the list in memory only. A call that saves the seen items between here and the
    // restart would carry the removal into storage and break the last check.
    inventory.RemoveFromSeenItems("b");
    EXPECT_EQ(inventory.GetSeenItems(), (ItemList{"a"}));
    Restart();
    ItemInventory reloaded;
    Configure(reloaded, {"a", "b"});
    EXPECT_EQ(reloaded.GetSeenItems(), (ItemList{"a", "b"})) << "not saved by the removal itself";
}

TEST_F(ItemInventoryTest, DefaultItemsMayBeGivenAsItemAssets)
{
    InventoryItemData red;
    red.clientID = "red";
    InventoryItemData blue;
    blue.clientID = "blue";
    InventoryItemData* items[] = {&red, &blue};
    ItemInventory inventory;
    // Only the clientID of each asset enters the lists, in the order of the array.
    inventory.ConfigureSystem(std::span<InventoryItemData* const>(items), "colours");
    EXPECT_EQ(inventory.GetEquippedItems(), (ItemList{"red", "blue"}));
    ItemInventory single;
    // A different ID keeps this a first configuration; under "colours" the stored "red" and "blue"
    // would come back.
    single.ConfigureSystem(&blue, "single");
    EXPECT_EQ(single.GetUnlockedItems(), (ItemList{"blue"}));
}
} // namespace
