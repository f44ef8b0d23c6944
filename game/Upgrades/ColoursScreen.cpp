/*
 * Builds one row per soldier colour when the screen starts, then keeps the row texts in step with
 * what the player owns, wears and can pay for. A row keeps just the colour's ID and a reference to
 * its label; everything shown is read afresh from SoldierColours and the bank at each refresh. A
 * tap goes through ChooseColour to SoldierColours::Choose, which does the buying and wearing, and
 * the labels are rewritten afterwards. A change of money leads to the same refresh. Rows must be
 * built before the first refresh, since it walks m_rows.
 */
#include "game/Upgrades/ColoursScreen.h"

#include "framework/gameplay/Economy/BaseBank.h"
#include "framework/gameplay/Upgrades/UpgradeTextFormat.h"
#include "game/Upgrades/GameUpgrades.h"
#include "game/Upgrades/SoldierColours.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace
{
// Child names looked up in each copied row, so they must match the template's children.
constexpr const char* COLOUR_ROW_SWATCH = "Swatch";
constexpr const char* COLOUR_ROW_LABEL = "Label";
} // namespace

void ColoursScreen::Reflect(Engine::Fields& fields)
{
    Screen::Reflect(fields);
    fields.Field("m_rowTemplate", m_rowTemplate);
    fields.Field("m_statusText", m_statusText);
    fields.Field("m_coinsText", m_coinsText);
    fields.Field("m_rowSpacing", m_rowSpacing);
}

void ColoursScreen::Start()
{
    MWGameplay::BaseBank::MoneyValueChanged.Subscribe(this, &ColoursScreen::OnMoneyChanged);
    BuildRows();
    RefreshLabels();
}

void ColoursScreen::OnDestroy()
{
    // Pairs with the subscription in Start, so that the bank's event does not keep calling a
    // destroyed screen.
    MWGameplay::BaseBank::MoneyValueChanged.Unsubscribe(this, &ColoursScreen::OnMoneyChanged);
}

void ColoursScreen::BuildRows()
{
    Engine::GameObject* model = m_rowTemplate.Get();
    GameUpgrades* upgrades = GameUpgrades::Instance();
    const SoldierColourList* list = upgrades ? upgrades->Colours().List() : nullptr;
    // Without a template or a list m_rows stays empty, and the refresh that follows still writes
    // the coins.
    if (!model || !list)
        return;
    // Switched off before copying; each row is switched on again once its position, colour and
    // button are set.
    model->SetActive(false);
    const Engine::Vector2 origin = model->GetComponent<Engine::RectTransform>()
                                       ? model->GetComponent<Engine::RectTransform>()->AnchoredPosition()
                                       : Engine::Vector2(0.0f, 0.0f);
    Engine::Ref<ColoursScreen> self(this);
    for (size_t i = 0; i < list->m_colours.size(); ++i)
    {
        const SoldierColourList::Entry& entry = list->m_colours[i];
        Engine::GameObject* row = Engine::Instantiate(model, model->GetTransform()->Parent());
        row->SetName("Colour-" + entry.m_clientID);
        // Rows run downwards from the template's own place: with a spacing of 96, the third row (i
        // = 2) sits 192 below it.
        if (Engine::RectTransform* rect = row->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition(origin - Engine::Vector2(0.0f, m_rowSpacing * static_cast<float>(i)));
        if (Engine::Transform* swatch = row->GetTransform()->Find(COLOUR_ROW_SWATCH))
            if (Engine::Graphic* graphic = swatch->GetGameObject()->GetComponent<Engine::Graphic>())
                graphic->SetColor(entry.m_colour);
        Engine::Transform* label = row->GetTransform()->Find(COLOUR_ROW_LABEL);
        // A row without a label is kept with a null reference, so m_rows stays in list order;
        // RefreshLabels skips it and RowLabels gives an empty string for it.
        m_rows.push_back(
            {entry.m_clientID, label ? label->GetGameObject()->GetComponent<Engine::Text>() : nullptr});
        if (Engine::Button* button = row->GetComponent<Engine::Button>())
        {
            // The handler holds its own copy of the ID and a Ref to the screen, not a raw pointer,
            // so a tap that arrives after the screen is gone does nothing.
            const std::string id = entry.m_clientID;
            button->onClick.Subscribe(
                [self, id]
                {
                    if (ColoursScreen* screen = self.Get())
                        screen->ChooseColour(id);
                });
        }
        row->SetActive(true);
    }
}

void ColoursScreen::RefreshLabels()
{
    GameUpgrades* upgrades = GameUpgrades::IfExists();
    if (!upgrades)
        return;
    SoldierColours& colours = upgrades->Colours();
    const SoldierColourList* list = colours.List();
    const SoldierColourList::Entry* worn = colours.Worn();
    for (const Row& row : m_rows)
    {
        Engine::Text* label = row.label.Get();
        const SoldierColourList::Entry* entry = list ? list->Find(row.clientID) : nullptr;
        if (!label || !entry)
            continue;
        std::string text = entry->m_name + "  -  ";
        // Comparing addresses is enough, because Find and Worn both return pointers into the same
        // list. The worn colour is tested first, as it may be unlocked as well.
        if (entry == worn)
            text += "WORN";
        else if (colours.Inventory().HasUnlockedItem(entry->m_clientID))
            text += "TAP TO WEAR";
        else
            text += MWGameplay::UpgradeTextFormat::Number(entry->m_cost, "#,##0") + " COINS";
        label->SetText(std::move(text));
    }
    if (Engine::Text* coins = m_coinsText.Get())
    {
        const MWGameplay::BaseBank* bank = MWGameplay::BaseBank::IfExists();
        coins->SetText("COINS: " + MWGameplay::UpgradeTextFormat::Number(bank ? bank->Money() : 0, "#,##0"));
    }
}

void ColoursScreen::ChooseColour(const std::string& clientID)
{
    GameUpgrades* upgrades = GameUpgrades::IfExists();
    if (!upgrades)
        return;
    const SoldierColours::Choice choice = upgrades->Colours().Choose(clientID);
    if (Engine::Text* status = m_statusText.Get())
    {
        switch (choice)
        {
        case SoldierColours::Choice::BOUGHT:
            status->SetText("NEW COLOUR!");
            break;
        case SoldierColours::Choice::TOO_DEAR:
            status->SetText("NOT ENOUGH COINS");
            break;
        // Wearing an owned colour or naming an unknown one clears the message left by an earlier
        // tap.
        default:
            status->SetText("");
            break;
        }
    }
    // Wearing an owned colour moves no money, so the labels are refreshed here and not left to
    // OnMoneyChanged.
    RefreshLabels();
}

std::vector<std::string> ColoursScreen::RowLabels() const
{
    std::vector<std::string> labels;
    for (const Row& row : m_rows)
        labels.push_back(row.label.Get() ? row.label.Get()->GetText() : std::string());
    return labels;
}

// The arguments are ignored because the refresh reads the current total from the bank itself.
void ColoursScreen::OnMoneyChanged(int64_t, const std::string&, int64_t)
{
    RefreshLabels();
}
