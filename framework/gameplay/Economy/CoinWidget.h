#pragma once
// A coin counter label. It shows a currency's balance and, when the balance changes, counts
// the shown value toward it: at most one step per m_valueDelay seconds, each step closing the
// remaining gap by 1/m_valueInterpSpeed (at least one coin), so the display never overshoots.
// While it counts, the tally sound plays on the effects channel (up or down with the count)
// and, when switched on, haptic pulses follow every m_timeBetweenHaptics seconds.
//
// The label is the first component of a supported type on m_currentMoney; without one the
// widget counts silently. With no bank in the scene the widget shows 0 and waits for the
// bank's announcements.

#include "framework/core/Haptics/HapticsManager.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace MWGameplay
{

class CoinWidget : public Engine::Behaviour
{
public:
    using HapticType = MWHaptics::Haptics::HapticsManager::HapticType;

    // Label component types tried, in order.
    static constexpr std::array<std::string_view, 1> SUPPORTED_TEXT_COMPONENTS = {"Text"};
    static constexpr std::string_view TEXT_PROPERTY = "text";
    static constexpr std::string_view MONEY_FORMAT = "Generic.MoneyFormat";

    void Reflect(Engine::Fields& fields) override;

    // Shows newValue: counting from the value shown when `animate` is set, at once otherwise.
    void SetValue(int64_t newValue, bool animate);

    int64_t Value() const { return m_value; }
    int64_t FollowValue() const { return m_followValue; }
    bool AudioPlayed() const { return m_audioPlayed; }
    const std::string& CurrencyID() const { return m_currencyID; }
    void SetCurrencyID(std::string currencyID) { m_currencyID = std::move(currencyID); }
    Engine::Text* TextComponent() const { return m_textComponent.Get(); }
    // The object carrying the label; the label is looked up on it again.
    void SetCurrentMoney(Engine::GameObject* currentMoney);
    void SetCurrencyPrefix(std::string prefix) { m_currencyPrefix = std::move(prefix); }
    void SetCurrencySuffix(std::string suffix) { m_currencySuffix = std::move(suffix); }
    int32_t ValueInterpSpeed() const { return m_valueInterpSpeed; }
    void SetValueInterpSpeed(int32_t speed) { m_valueInterpSpeed = std::max(speed, 1); }
    void SetHapticsEnabled(bool enabled) { m_hapticsEnabled = enabled; }

    // The label's text for a value: prefix, decimal digits, suffix.
    std::string FormatValue(int64_t value) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindLabel();
    void HandleMoneyEarned(int64_t newAmount, const std::string& currencyID, int64_t diffAmount);
    void SnapToBank();
    void CountStep();
    void PlayTally();
    void StopTally();
    void UpdateHaptics(float deltaTime);
    void UpdateLabel();

    std::string m_currencyID;
    Engine::Ref<Engine::GameObject> m_currentMoney;
    std::string m_currencyPrefix;
    std::string m_currencySuffix;
    int32_t m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    bool m_hapticsEnabled = false;
    float m_timeBetweenHaptics = 0.2f;
    HapticType m_hapticType = HapticType::LIGHT;

    float m_hapticTimer = 0.0f;
    float m_delayTimer = 0.0f;
    [[maybe_unused]] uint64_t m_moneyToAdd = 0;
    int64_t m_value = 0;
    int64_t m_followValue = 0;
    bool m_audioPlayed = false;
    bool m_subscribed = false;
    bool m_enabledWithoutBank = false;
    std::string_view m_textProperty;
    Engine::Ref<Engine::Text> m_textComponent;
};

} // namespace MWGameplay

template <> struct Engine::EnumNames<MWHaptics::Haptics::HapticsManager::HapticType>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"SELECTION", 0},    {"LIGHT", 1},   {"MEDIUM", 2},  {"HEAVY", 3},
            {"NOTIFICATION", 4}, {"SUCCESS", 5}, {"WARNING", 6}, {"FAIL", 7},
        };
        return EnumTable{ENTRIES, 8};
    }
};
