/*
 * UpdateUI is the centre: it reads the level and cost from the UpgradeManager, caches the cost in
 * m_upgradeCost and sets the texts, hint, click state and animation from them. Start, OnEnable,
 * the money and level events and the end of a press all lead to it. A press goes through
 * CoinPurchase, where the bank takes the coins, the manager raises the level and the counters are
 * saved. Affordability is judged from the cached cost, so that must be refreshed first. The shake
 * wave runs beside this as a routine of its own.
 */
#include "framework/gameplay/Upgrades/UpgradeButton.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Audio/AudioManager.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "framework/core/SaveData/Buckets/BucketGameplaySubmodule.h"
#include "framework/gameplay/Animation/AnimatorHelper.h"
#include "framework/gameplay/Economy/BaseBank.h"
#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"
#include "framework/gameplay/Upgrades/UpgradeTextFormat.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace MWGameplay
{
namespace
{
using UpgradeCounters = MWCore::SaveData::BucketGameplaySubmodule;
} // namespace

void UpgradeButton::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_levelFormat", m_levelFormat);
    fields.Field("m_costText", m_costText);
    fields.Field("m_nameText", m_nameText);
    fields.Field("m_levelText", m_levelText);
    fields.Field("m_valueText", m_valueText);
    fields.Field("m_upgradeType", m_upgradeType);
    fields.Field("m_FTUEUpgradeArrow", m_FTUEUpgradeArrow);
    fields.Field("m_uiBlocker", m_uiBlocker);
    fields.Field("m_onPressVFX", m_onPressVFX);
    fields.Field("m_currencyDescription", m_currencyDescription);
    fields.Field("m_currencyID", m_currencyID);
    fields.Field("m_costType", m_costType);
}

void UpgradeButton::Awake()
{
    // Events can arrive from here on, but their handlers ignore them until Start has set
    // m_started.
    BaseBank::MoneyValueChanged.Subscribe(this, &UpgradeButton::Bank_MoneyValueChanged);
    UpgradeManager::UpgradeUpgraded.Subscribe(this, &UpgradeButton::OnUpgradeUpgraded);
    m_animatorHelper = GetGameObject()->GetComponent<AnimatorHelper>();
    m_button = GetGameObject()->GetComponentInChildren<Engine::Button>(true);
    if (const UpgradeManager* manager = UpgradeManager::Instance())
        m_isLocalised = manager->IsLocalised();
}

// Both events are static and can outlive the button, so the subscriptions made in Awake are taken
// back here.
void UpgradeButton::OnDestroy()
{
    BaseBank::MoneyValueChanged.Unsubscribe(this, &UpgradeButton::Bank_MoneyValueChanged);
    UpgradeManager::UpgradeUpgraded.Unsubscribe(this, &UpgradeButton::OnUpgradeUpgraded);
}

void UpgradeButton::OnUpgradeUpgraded(const std::string& name)
{
    // Another button of the same upgrade raised its level: the cost and texts move with it.
    if (m_started && name == m_upgradeType)
        UpdateUI();
}

void UpgradeButton::Start()
{
    // For an unregistered upgrade m_started stays false, so later events and enables leave the
    // button as CheckRegistered set it.
    if (!CheckRegistered())
        return;
    // No null test is needed: CheckRegistered returns true only when the manager exists. UpdateUI
    // and CoinPurchase rely on the same promise.
    const UpgradeManager* manager = UpgradeManager::IfExists();
    if (Engine::Text* name = m_nameText.Get())
        name->SetText(manager->GetName(m_upgradeType));
    // The cached cost: before the first refresh it is 0, so a button's first start always counts.
    const BaseBank* bank = BaseBank::IfExists();
    if (MWCore::CoreAccess* core = MWCore::Atrium::Core(); core && bank && bank->CanAfford(m_upgradeCost))
        core->SetInt(UpgradeCounters::UPGRADE_AFFORD_COUNT,
                     core->GetInt(UpgradeCounters::UPGRADE_AFFORD_COUNT, 0, m_upgradeType) + 1,
                     m_upgradeType);
    // A negative order leaves the button at its authored place among its siblings.
    if (const int32_t order = manager->GetOrder(m_upgradeType); order >= 0)
        GetTransform()->SetSiblingIndex(static_cast<size_t>(order));
    // The refresh follows the afford count above because the hint reads it. m_started is set last,
    // so an event raised during Start causes no extra refresh.
    UpdateUI();
    m_started = true;
}

void UpgradeButton::OnEnable()
{
    // Before the first Start there is nothing to restore; Start does the first refresh itself.
    if (!m_started)
        return;
    UpdateUI();
    // Disabling ended the wave's routine; it starts over from the button's place in the wave.
    if (m_waveSet)
        SetWaveAnimParams(m_index, m_waveButtonDelay, m_waveDelay);
}

// A change in any currency causes a refresh, and the arguments are not used, because UpdateUI asks
// the bank again.
void UpgradeButton::Bank_MoneyValueChanged(int64_t, const std::string&, int64_t)
{
    if (m_started)
        UpdateUI();
}

// More than a query: on failure it also switches the click button off, and does so on each call,
// while the error is logged once per button so that repeated refreshes do not fill the log.
bool UpgradeButton::CheckRegistered()
{
    const UpgradeManager* manager = UpgradeManager::IfExists();
    if (manager && manager->IsRegistered(m_upgradeType))
        return true;
    if (!m_reportedUnregistered)
    {
        m_reportedUnregistered = true;
        Engine::Log::Error("UpgradeButton: '" + GetGameObject()->Name() + "' buys the upgrade '" +
                           m_upgradeType + "', which is not registered; the button is disabled");
    }
    if (Engine::Button* button = m_button.Get())
        button->SetInteractable(false);
    return false;
}

// Tests the cached m_upgradeCost, not a fresh one. The top cost is refused by name, so that even a
// balance large enough to match it does not make the upgrade affordable.
bool UpgradeButton::CanAffordCost(std::string_view currencyID) const
{
    const BaseBank* bank = BaseBank::IfExists();
    return bank && m_upgradeCost != UpgradeData::UNAFFORDABLE_COST &&
           bank->CanAfford(m_upgradeCost, currencyID);
}

void UpgradeButton::PlayState(std::string_view state)
{
    if (AnimatorHelper* animator = m_animatorHelper.Get())
        animator->Play(std::string(state), {}, 0.0f, false, 0.0f, 0);
}

void UpgradeButton::PlayLevelState()
{
    if (IsAtLevelCap())
    {
        if (Engine::Button* button = m_button.Get())
            button->SetInteractable(false);
        PlayState(ANIM_MAXED);
        return;
    }
    PlayState(CanAffordCost({}) ? ANIM_DEFAULT : ANIM_DISABLED);
}

void UpgradeButton::UpdateUI()
{
    if (!CheckRegistered())
        return;
    const UpgradeManager* manager = UpgradeManager::IfExists();
    const int32_t level = manager->GetLevel(m_upgradeType);
    // The cached cost is renewed before the hint and the click state below, since both judge
    // affordability by it.
    m_upgradeCost = manager->GetCost(m_upgradeType, -1, 1.0f);
    if (Engine::Text* cost = m_costText.Get())
        cost->SetText(manager->GetCostFormatted(m_upgradeType, -1, 1.0f));
    if (Engine::Text* value = m_valueText.Get())
        value->SetText(manager->GetValueFormatted(m_upgradeType, -1));
    // Levels are stored from 0 and shown from 1, so level 0 reads "Level 1" in the default format.
    // The sum is made in 64 bits so that the largest int32_t cannot overflow.
    if (Engine::Text* levelText = m_levelText.Get())
        levelText->SetText(
            UpgradeTextFormat::Composite(m_levelFormat, {std::to_string(static_cast<int64_t>(level) + 1)}));

    // Without an arrow this refresh leaves the manager's hint state and the blocker untouched.
    if (m_FTUEUpgradeArrow.Get())
    {
        const MWCore::CoreAccess* core = MWCore::Atrium::Core();
        const bool purchased =
            core && core->GetBool(UpgradeCounters::UPGRADE_PURCHASED, false, m_upgradeType);
        const int32_t attempts = manager->GetAttemptsWhilstAvailableBeforeUpgradeHint(m_upgradeType);
        const int32_t affordCount =
            core ? core->GetInt(UpgradeCounters::UPGRADE_AFFORD_COUNT, 0, m_upgradeType) : 0;
        // An upgrade never bought is hinted as soon as it is affordable, whatever the count. Once
        // bought, the count decides: with attempts at 3, a count of 2 gives no hint and 3 does,
        // while -1 ends the hints. With no core access the upgrade reads as not bought, so
        // affordability alone decides.
        const bool hint = !IsAtLevelCap() && CanAffordCost({}) &&
                          (!purchased || (attempts != -1 && affordCount >= attempts));
        EnableUpgradeHint(hint);
    }

    // The cap is handled first and returns, as the affordability step below could otherwise make a
    // maxed button clickable again.
    if (IsAtLevelCap())
    {
        if (Engine::Button* button = m_button.Get())
            button->SetInteractable(false);
        PlayState(ANIM_MAXED);
        return;
    }
    const bool affordable = CanAffordCost(m_currencyID);
    if (Engine::Button* button = m_button.Get())
        button->SetInteractable(affordable);
    PlayState(affordable ? ANIM_DEFAULT : ANIM_DISABLED);
}

// The manager learns this button's hint state first, because the blocker at the end is set from
// the state of all hints together. The blocker is left alone unless the upgrade's force setting is
// on.
void UpgradeButton::EnableUpgradeHint(bool enable)
{
    UpgradeManager* manager = UpgradeManager::IfExists();
    if (manager && manager->IsRegistered(m_upgradeType))
        manager->SetUpgradeHintActive(m_upgradeType, enable);
    if (Engine::GameObject* arrow = m_FTUEUpgradeArrow.Get())
        arrow->SetActive(enable);
    Engine::GameObject* blocker = m_uiBlocker.Get();
    if (blocker && manager && manager->GetForceUpdateOnHint(m_upgradeType))
        blocker->SetActive(manager->AreAllHintsActive());
}

bool UpgradeButton::IsAtLevelCap() const
{
    const UpgradeManager* manager = UpgradeManager::IfExists();
    return manager && manager->IsRegistered(m_upgradeType) && manager->IsAtLevelCap(m_upgradeType);
}

// A roll below the chance wins: with a chance of 25, rolls under 25 do. A chance of 0, also used
// when there is no manager, never wins because the range starts at 0.
bool UpgradeButton::RandomVideoRewardChance() const
{
    const UpgradeManager* manager = UpgradeManager::IfExists();
    const int32_t chance = manager ? manager->GetFreeUpgradeAfterUpgradingChance(m_upgradeType) : 0;
    return Engine::Random::Range(0, UpgradeManager::MAX_CHANCE_FREE_UPGRADE) < chance;
}

// The routine starts whether or not the purchase went through, so a refused press also gets the
// pressed animation and the refresh after it.
void UpgradeButton::OnPressed()
{
    CoinPurchase();
    StartRoutine(PressedNextFrame());
}

Engine::Routine UpgradeButton::PressedNextFrame()
{
    // A successful CoinPurchase has already played a level state in this frame; the pressed state
    // starts in the next one.
    co_await Engine::NextFrame();
    Engine::Ref<UpgradeButton> self(this);
    AnimatorHelper* animator = m_animatorHelper.Get();
    const bool playing = animator && animator->Play(std::string(ANIM_PRESSED),
                                                    [self]
                                                    {
                                                        if (UpgradeButton* button = self.Get())
                                                            button->UpdateUI();
                                                    });
    // With no animator, or when Play returns false, the refresh that the callback would have made
    // is done here instead.
    if (!playing)
        UpdateUI();
}

bool UpgradeButton::CoinPurchase()
{
    UpgradeManager* manager = UpgradeManager::IfExists();
    BaseBank* bank = BaseBank::IfExists();
    Engine::Button* button = m_button.Get();
    if (!CheckRegistered())
        return false;
    // The level may have risen since the last refresh (another button of the same upgrade).
    m_upgradeCost = manager->GetCost(m_upgradeType, -1, 1.0f);
    // The order matters: Purchase takes the coins, so it stands last and runs only when the cap,
    // the bank and the cost have passed. After it succeeds, nothing below refuses the upgrade.
    if (IsAtLevelCap() || !bank || m_upgradeCost == UpgradeData::UNAFFORDABLE_COST ||
        !bank->Purchase(m_upgradeCost, m_currencyDescription, m_currencyID))
    {
        if (button)
            button->SetInteractable(false);
        return false;
    }
    if (MWCore::AudioAccess* audio = MWCore::Atrium::Audio())
        if (MWAudio::AudioSoundList* sounds = audio->AudioSoundList())
            audio->PlayOneShotSFX(&sounds->UpgradeButton, 1.0f, MWAudio::AudioManager::CHANNEL_SFX, 1.0f);
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    // The count goes to 0 before Upgrade is called, so that a refresh set off by the new level
    // does not hint on the old count.
    if (core)
        core->SetInt(UpgradeCounters::UPGRADE_AFFORD_COUNT, 0, m_upgradeType);
    SpawnPressEffect();
    manager->Upgrade(m_upgradeType, false, m_currencyID, 1.0f);
    if (core)
    {
        core->SetInt(UpgradeCounters::UPGRADE_UNAFFORD_COUNT, 0, m_upgradeType);
        // This flag moves the hint in UpdateUI from affordability alone to the counted rule, and
        // it is written only the first time.
        if (!core->GetBool(UpgradeCounters::UPGRADE_PURCHASED, false, m_upgradeType))
            core->SetBool(UpgradeCounters::UPGRADE_PURCHASED, true, m_upgradeType);
        // The level bought is kept with the coins paid for it.
        core->SaveBucketData();
    }
    // Comes after the counters are written, because the hint is worked out from them.
    UpdateUI();
    PlayLevelState();
    return true;
}

void UpgradeButton::SpawnPressEffect()
{
    Engine::GameObject* model = m_onPressVFX.Get();
    if (!model)
        return;
    Engine::GameObject* effect = Engine::Instantiate(model, GetTransform());
    if (!effect)
        return;
    // The copy is switched on explicitly, so the model itself may be kept inactive.
    effect->SetActive(true);
    StartRoutine(DestroyAfter(effect, VFX_PRESS_SPAWN_TIME));
}

// The effect may be gone before the wait ends, for instance together with the button, so the Ref
// is looked up again afterwards.
Engine::Routine UpgradeButton::DestroyAfter(Engine::Ref<Engine::GameObject> effect, float seconds)
{
    co_await Engine::WaitSeconds(seconds);
    if (Engine::GameObject* live = effect.Get())
        Engine::Destroy(live);
}

void UpgradeButton::SetWaveAnimParams(int32_t index, float waveButtonDelay, float waveDelay)
{
    m_index = index;
    m_waveSet = true;
    m_waveButtonDelay = waveButtonDelay;
    m_waveDelay = waveDelay;
    if (!m_waveRoutine.IsNull())
        StopRoutine(m_waveRoutine);
    m_waveRoutine = StartRoutine(ShakeWave(waveButtonDelay * static_cast<float>(index), waveDelay));
}

Engine::Routine UpgradeButton::ShakeWave(float firstDelay, float waveDelay)
{
    // Every wait yields at least a frame, so a zero delay checks once a frame rather than spin.
    co_await Engine::WaitSeconds(firstDelay);
    for (;;)
    {
        co_await Engine::WaitSeconds(waveDelay);
        // A button that is too dear or maxed skips this turn but keeps its routine, so it joins
        // the wave again once it is affordable, still in its own rhythm.
        if (!CanAffordCost({}) || IsAtLevelCap())
            continue;
        Engine::Ref<UpgradeButton> self(this);
        if (AnimatorHelper* animator = m_animatorHelper.Get())
            animator->Play(std::string(ANIM_SHAKE),
                           [self]
                           {
                               if (UpgradeButton* button = self.Get())
                                   button->PlayState(ANIM_DEFAULT);
                           });
    }
}

} // namespace MWGameplay
