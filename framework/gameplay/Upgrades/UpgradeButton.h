#pragma once
// The button that buys the next level of one upgrade with coins. It shows the upgrade's name,
// level, value and cost, turns on its hint arrow while a purchase is worth pointing at, and
// plays its states through the animation player: "UpgradeButton-Default" (affordable),
// "-Disabled" (too dear), "-Maxed" (at the cap), "-Pressed" after a press, "-Shake" in the wave
// of its UpgradeButtonGroup. Its counters are saved per upgrade: "upgrade_afford_cost" (starts
// while affordable since the last purchase), "upgrade_unafford_cost" and "upgrade_purchased".
//
// Sound behaviour: a purchase recomputes the cost at the moment of buying (another button of the
// same upgrade may have raised the level since this one last refreshed) and checks that the
// upgrade is registered before any coin is taken; a cost that no finite number gives is never
// affordable; every button of an upgrade refreshes when its level rises; the shake wave
// restarts when the button is enabled again.

#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace MWGameplay
{

class AnimatorHelper;

class UpgradeButton : public Engine::Behaviour
{
public:
    enum class CostType : int32_t
    {
        MONEY = 0,
    };

    static constexpr std::string_view ANIM_DEFAULT = "UpgradeButton-Default";
    static constexpr std::string_view ANIM_DISABLED = "UpgradeButton-Disabled";
    static constexpr std::string_view ANIM_MAXED = "UpgradeButton-Maxed";
    static constexpr std::string_view ANIM_SHAKE = "UpgradeButton-Shake";
    static constexpr std::string_view ANIM_PRESSED = "UpgradeButton-Pressed";
    static constexpr std::string_view ANIM_RV = "UpgradeButton-RV";
    static constexpr float VFX_PRESS_SPAWN_TIME = 1.0f;
    static constexpr std::string_view OFFER_PREFIX = "upgrade_";

    void Reflect(Engine::Fields& fields) override;

    // Bound to the button's click.
    void OnPressed();
    void UpdateUI();
    // Starts the shake wave: a first wait of waveButtonDelay x index, then a check every
    // waveDelay seconds.
    void SetWaveAnimParams(int32_t index, float waveButtonDelay, float waveDelay);
    void EnableUpgradeHint(bool enable);
    bool IsAtLevelCap() const;
    // True with the upgrade's free-upgrade chance, in percent.
    bool RandomVideoRewardChance() const;

    const std::string& UpgradeType() const { return m_upgradeType; }
    void SetUpgradeType(std::string upgradeType) { m_upgradeType = std::move(upgradeType); }
    void SetFTUEUpgradeArrow(Engine::GameObject* arrow) { m_FTUEUpgradeArrow = arrow; }
    void SetUIBlocker(Engine::GameObject* blocker) { m_uiBlocker = blocker; }
    void SetCostText(Engine::Text* text) { m_costText = text; }
    void SetLevelText(Engine::Text* text) { m_levelText = text; }
    int64_t UpgradeCost() const { return m_upgradeCost; }
    int32_t Index() const { return m_index; }
    bool IsStarted() const { return m_started; }
    Engine::Button* ClickButton() const { return m_button.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Takes the coins and raises the level; false (button made not interactable) when refused.
    bool CoinPurchase();
    void Bank_MoneyValueChanged(int64_t total, const std::string& currencyID, int64_t diff);
    void OnUpgradeUpgraded(const std::string& name);
    bool CanAffordCost(std::string_view currencyID) const;
    void PlayState(std::string_view state);
    // The state of the current level and balance: maxed, disabled or default.
    void PlayLevelState();
    void SpawnPressEffect();
    bool CheckRegistered();
    Engine::Routine PressedNextFrame();
    Engine::Routine ShakeWave(float firstDelay, float waveDelay);
    Engine::Routine DestroyAfter(Engine::Ref<Engine::GameObject> effect, float seconds);

    std::string m_levelFormat = "Level {0}";
    Engine::Ref<Engine::Text> m_costText;
    Engine::Ref<Engine::Text> m_nameText;
    Engine::Ref<Engine::Text> m_levelText;
    Engine::Ref<Engine::Text> m_valueText;
    std::string m_upgradeType;
    Engine::Ref<Engine::GameObject> m_FTUEUpgradeArrow;
    Engine::Ref<Engine::GameObject> m_uiBlocker;
    Engine::AssetRef<Engine::GameObject> m_onPressVFX;
    std::string m_currencyDescription;
    std::string m_currencyID;
    bool m_isLocalised = false;
    int64_t m_upgradeCost = 0;
    CostType m_costType = CostType::MONEY;
    Engine::Ref<AnimatorHelper> m_animatorHelper;
    Engine::Ref<Engine::Button> m_button;
    bool m_started = false;
    int32_t m_index = 0;

    // The wave as last set, so that it can start again when the button is enabled again.
    bool m_waveSet = false;
    float m_waveButtonDelay = 0.0f;
    float m_waveDelay = 0.0f;
    Engine::RoutineHandle m_waveRoutine;
    bool m_reportedUnregistered = false;
};

} // namespace MWGameplay

template <> struct Engine::EnumNames<MWGameplay::UpgradeButton::CostType>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"MONEY", 0}};
        return EnumTable{ENTRIES, 1};
    }
};
