/*
 * Turns a button press into a new settings pop-up, without a closed callback.
 */
#include "framework/core/PopUps/SettingsButton.h"

#include "framework/core/PopUps/PopUpSettings.h"

namespace MWUserInterface
{

void SettingsButton::OnPress()
{
    MWCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PREFAB_NAME);
}

} // namespace MWUserInterface
