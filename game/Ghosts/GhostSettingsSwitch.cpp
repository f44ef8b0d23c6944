/*
 * Ties a pop-up's button to the stored ghost leader setting. Once attached, the component hooks
 * the click in Awake, shows the stored state in Start, and on a press flips the setting and plays
 * the matching slide. It keeps no copy of the setting, so GhostLeaderSettings stays the one
 * source.
 */
#include "game/Ghosts/GhostSettingsSwitch.h"

#include "framework/core/PopUps/PopUpBase.h"
#include "framework/core/PopUps/PopUpSettings.h"
#include "game/Ghosts/GhostLeaderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

using MWUserInterface::PopUpSettings;

void GhostSettingsSwitch::AttachToOpenPopUps()
{
    for (const auto& object : Engine::World::Get().Objects())
    {
        // Templates are passed over, so that the component goes on open pop-ups and not on the
        // object they are copied from.
        const PopUpSettings* popUp = object->IsTemplate() ? nullptr : object->GetComponent<PopUpSettings>();
        Engine::Transform* row = popUp ? popUp->GetTransform()->Find(ROW_PATH) : nullptr;
        Engine::Transform* toggle = row ? row->Find(SWITCH_NAME) : nullptr;
        // A second component would subscribe to the same button, and one press would then flip the
        // setting twice, back to where it was.
        if (!toggle || toggle->GetGameObject()->GetComponent<GhostSettingsSwitch>())
            continue;
        toggle->GetGameObject()->AddComponent<GhostSettingsSwitch>();
        row->GetGameObject()->SetActive(true);
    }
}

void GhostSettingsSwitch::Reflect(Engine::Fields& fields)
{
    fields.Field("m_toggle", m_toggle);
}

void GhostSettingsSwitch::Awake()
{
    // A reference set through Reflect wins; otherwise the animator on this same object is used.
    if (!m_toggle)
        m_toggle = GetGameObject()->GetComponent<MWCore::UI::UIAnimator>();
    if (Engine::Button* button = GetGameObject()->GetComponent<Engine::Button>())
        button->onClick.Subscribe(this, &GhostSettingsSwitch::OnGhostTogglePressed);
}

void GhostSettingsSwitch::OnDestroy()
{
    if (Engine::Button* button = GetGameObject()->GetComponent<Engine::Button>())
        button->onClick.Unsubscribe(this, &GhostSettingsSwitch::OnGhostTogglePressed);
}

void GhostSettingsSwitch::Start()
{
    if (MWCore::UI::UIAnimator* toggle = m_toggle.Get())
        toggle->PlayAnimation(GhostLeaderSettings::Enabled() ? PopUpSettings::ANIM_ON
                                                             : PopUpSettings::ANIM_OFF);
}

void GhostSettingsSwitch::OnGhostTogglePressed()
{
    const MWCore::UI::PopUpBase* popUp = GetGameObject()->GetComponentInParent<MWCore::UI::PopUpBase>();
    if (popUp && popUp->IsClosing())
        return;
    const bool enabled = !GhostLeaderSettings::Enabled();
    GhostLeaderSettings::SetEnabled(enabled);
    if (MWCore::UI::UIAnimator* toggle = m_toggle.Get())
        toggle->PlayAnimation(enabled ? PopUpSettings::ANIM_SLIDEON : PopUpSettings::ANIM_SLIDEOFF);
    MWCore::UI::PopUpBase::PlayButtonSound(enabled);
}
