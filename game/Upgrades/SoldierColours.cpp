/*
 * Keeps the choice of soldier colour in an item inventory and shows it on the squad through one
 * shared material. Choose changes the inventory and Wear raises m_colourChanged; the next
 * ApplyTint reads Worn, recolours the material and clears the flag. Configure must have found a
 * list with entries first: until then Worn gives null and ApplyTint does nothing.
 */
#include "game/Upgrades/SoldierColours.h"

#include "framework/gameplay/Economy/BaseBank.h"
#include "game/Squad/Player.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <span>

void SoldierColours::Configure(SoldierColourList* list)
{
    m_list = list ? list : Engine::Resources::Load<SoldierColourList>(LIST_PATH);
    const SoldierColourList* colours = m_list.Get();
    if (!colours || colours->m_colours.empty())
    {
        Engine::Log::Error("SoldierColours: no colours at '" + std::string(LIST_PATH) +
                           "'; the squad keeps its material");
        return;
    }
    const std::string defaults[] = {colours->m_colours.front().m_clientID};
    m_inventory.ConfigureSystem(std::span<const std::string>(defaults), INVENTORY_ID);
    m_colourChanged = true;
}

const SoldierColourList::Entry* SoldierColours::Worn() const
{
    const SoldierColourList* colours = m_list.Get();
    if (!colours || colours->m_colours.empty())
        return nullptr;
    const std::vector<std::string>& equipped = m_inventory.GetEquippedItems();
    // Searched from the newest item back, skipping IDs the list does not have: with "red" then
    // "old" equipped and just "red" listed, the result is red.
    for (auto it = equipped.rbegin(); it != equipped.rend(); ++it)
        if (const SoldierColourList::Entry* entry = colours->Find(*it))
            return entry;
    return &colours->m_colours.front();
}

void SoldierColours::Wear(const std::string& clientID)
{
    // Everything else comes off first, which keeps the rule of one worn colour.
    m_inventory.UnEquipAll();
    m_inventory.Equip(clientID);
    m_colourChanged = true;
}

SoldierColours::Choice SoldierColours::Choose(std::string_view clientID)
{
    const SoldierColourList* colours = m_list.Get();
    const SoldierColourList::Entry* entry = colours ? colours->Find(clientID) : nullptr;
    if (!entry)
        return Choice::UNKNOWN;
    if (m_inventory.HasUnlockedItem(entry->m_clientID))
    {
        Wear(entry->m_clientID);
        return Choice::WORN;
    }
    MWGameplay::BaseBank* bank = MWGameplay::BaseBank::IfExists();
    // Payment comes before the unlock, so a refused purchase leaves the inventory untouched. A
    // missing bank is answered as too dear.
    if (!bank || !bank->Purchase(entry->m_cost, "soldier_colour", {}))
        return Choice::TOO_DEAR;
    m_inventory.UnlockItem(entry->m_clientID);
    Wear(entry->m_clientID);
    return Choice::BOUGHT;
}

void SoldierColours::ApplyTint(const std::vector<Engine::Ref<Player>>& squad)
{
    const SoldierColourList::Entry* worn = Worn();
    if (!worn)
        return;
    const Engine::Ref<Player> first = squad.empty() ? Engine::Ref<Player>() : squad.front();
    const Engine::Ref<Player> last = squad.empty() ? Engine::Ref<Player>() : squad.back();
    // Size, first and last member stand for the whole squad, so a frame without changes needs no
    // walk over the soldiers.
    if (!m_colourChanged && squad.size() == m_tintedCount && first == m_tintedFirst && last == m_tintedLast)
        return;
    if (!m_tint)
    {
        const Engine::Material* soldier = Engine::Resources::Load<Engine::Material>(SOLDIER_MATERIAL_PATH);
        m_tint =
            soldier ? Engine::Material::InstanceOf(*soldier) : std::make_unique<Engine::Material>("Standard");
    }
    // A newly made material gets its colour here too, since the flag starts true and is cleared
    // only at the end of a pass that has the material. Soldiers already wearing it change colour
    // without being assigned again.
    if (m_colourChanged)
        m_tint->SetColor(worn->m_colour);
    for (const Engine::Ref<Player>& member : squad)
    {
        const Player* player = member.Get();
        Engine::Transform* body = player ? player->GetTransform()->Find(BODY_PATH) : nullptr;
        Engine::MeshRenderer* renderer =
            body ? body->GetGameObject()->GetComponent<Engine::MeshRenderer>() : nullptr;
        if (renderer && renderer->GetSharedMaterial() != m_tint.get())
            renderer->SetSharedMaterial(m_tint.get());
    }
    m_tintedCount = squad.size();
    m_tintedFirst = first;
    m_tintedLast = last;
    m_colourChanged = false;
}
