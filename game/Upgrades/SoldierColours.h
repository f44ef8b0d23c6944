#pragma once
// The soldier colours: the "soldier_colours" item inventory over the authored colour list, and
// the tint it puts on the squad. One colour is worn at a time; the first of the list is unlocked
// and worn from the start. Choosing a colour wears it when it is unlocked, else buys it with
// coins (when the bank covers its price) and wears it.
//
// The tint is one material shared by every soldier's body (a copy of the soldier material in
// the worn colour), so soldiers still draw together. ApplyTint re-tints the squad only when the
// squad or the colour changed since the last call, so it may be called every frame.

#include "framework/gameplay/Inventory/ItemInventory.h"
#include "game/Upgrades/SoldierColourList.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Player;

class SoldierColours
{
public:
    static constexpr std::string_view INVENTORY_ID = "soldier_colours";
    static constexpr std::string_view LIST_PATH = "Upgrades/SoldierColours";
    static constexpr std::string_view SOLDIER_MATERIAL_PATH = "Materials/Soldier";
    static constexpr std::string_view BODY_PATH = "Body/Model";

    enum class Choice : int32_t
    {
        WORN = 0,     // it was unlocked and is now worn
        BOUGHT = 1,   // it was bought and is now worn
        TOO_DEAR = 2, // locked, and the bank does not cover its price
        UNKNOWN = 3,  // no such colour in the list
    };

    SoldierColours() = default;
    SoldierColours(const SoldierColours&) = delete;
    SoldierColours& operator=(const SoldierColours&) = delete;

    // Loads the list (from LIST_PATH unless one is given) and configures the inventory.
    void Configure(SoldierColourList* list = nullptr);
    Choice Choose(std::string_view clientID);

    const SoldierColourList* List() const { return m_list.Get(); }
    MWGameplay::ItemInventory& Inventory() { return m_inventory; }
    const MWGameplay::ItemInventory& Inventory() const { return m_inventory; }
    // The worn entry: the last equipped item of the list, else the first of the list.
    const SoldierColourList::Entry* Worn() const;

    void ApplyTint(const std::vector<Engine::Ref<Player>>& squad);
    // The material the squad wears; null before the first tint.
    const Engine::Material* TintMaterial() const { return m_tint.get(); }

private:
    void Wear(const std::string& clientID);

    Engine::Ref<SoldierColourList> m_list;
    MWGameplay::ItemInventory m_inventory;
    std::unique_ptr<Engine::Material> m_tint;
    // What the squad was last tinted for.
    size_t m_tintedCount = static_cast<size_t>(-1);
    Engine::Ref<Player> m_tintedFirst;
    Engine::Ref<Player> m_tintedLast;
    bool m_colourChanged = true;
};
