/*
 * Hands out the wave settings once; each button then keeps its own time, so delays changed here
 * after Start reach no button.
 */
#include "framework/gameplay/Upgrades/UpgradeButtonGroup.h"

#include "framework/gameplay/Upgrades/UpgradeButton.h"
#include "platform/scene/GameObject.h"

#include <vector>

namespace MWGameplay
{

void UpgradeButtonGroup::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_waveButtonDelay", m_waveButtonDelay);
    fields.Field("m_waveDelay", m_waveDelay);
}

void UpgradeButtonGroup::Start()
{
    std::vector<UpgradeButton*> buttons;
    GetGameObject()->GetComponentsInChildren(buttons);
    int32_t index = 0;
    // A skipped button takes no index, so the wave has no gap where it stands.
    for (UpgradeButton* button : buttons)
        if (button->IsActiveAndEnabled())
            button->SetWaveAnimParams(index++, m_waveButtonDelay, m_waveDelay);
}

} // namespace MWGameplay
