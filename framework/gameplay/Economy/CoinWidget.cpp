/*
 * Drives a counter from two numbers: m_value, the target, and m_followValue, the number on the
 * label. Bank announcements and SetValue move the target, and Update brings the shown number to it
 * step by step, starting the sound on the first step and stopping it once the two are equal.
 * OnEnable takes the balance directly without counting, while Start subscribes to the bank's
 * static event and OnDestroy leaves it. Because a bank may appear between OnEnable and Start,
 * m_enabledWithoutBank carries that case from one to the other.
 */
#include "framework/gameplay/Economy/CoinWidget.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Audio/AudioManager.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "framework/core/Haptics/HapticsAccess.h"
#include "framework/gameplay/Economy/BaseBank.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace MWGameplay
{

void CoinWidget::Reflect(Engine::Fields& fields)
{
    // Only settings are listed below; the values, timers and flags are running state that OnEnable
    // or Update sets up.
    Behaviour::Reflect(fields);
    fields.Field("m_currencyID", m_currencyID);
    fields.Field("m_currentMoney", m_currentMoney);
    fields.Field("m_currencyPrefix", m_currencyPrefix);
    fields.Field("m_currencySuffix", m_currencySuffix);
    fields.Field("m_valueInterpSpeed", m_valueInterpSpeed);
    fields.Field("m_valueDelay", m_valueDelay);
    fields.Field("m_hapticsEnabled", m_hapticsEnabled);
    fields.Field("m_timeBetweenHaptics", m_timeBetweenHaptics);
    fields.Field("m_hapticType", m_hapticType);
}

void CoinWidget::Awake()
{
    FindLabel();
}

void CoinWidget::SetCurrentMoney(Engine::GameObject* currentMoney)
{
    m_currentMoney = currentMoney;
    FindLabel();
    UpdateLabel();
}

void CoinWidget::FindLabel()
{
    // Cleared first, so that a failed search leaves no label rather than the previous object's.
    m_textComponent = {};
    const Engine::GameObject* label = m_currentMoney.Get();
    if (!label)
        return;
    // The type list is the outer loop, so its order decides between several labels, not the order
    // of the components on the object.
    for (std::string_view typeName : SUPPORTED_TEXT_COMPONENTS)
    {
        for (const auto& component : label->Components())
        {
            const Engine::ComponentType* type = component->Type();
            auto* text = dynamic_cast<Engine::Text*>(component.get());
            if (text && type && type->name == typeName)
            {
                m_textComponent = text;
                m_textProperty = TEXT_PROPERTY;
                return;
            }
        }
    }
}

void CoinWidget::OnEnable()
{
    // Starting with a full timer lets the first count after enabling step on its first Update.
    // Later counts start from a timer near zero and wait out the delay.
    m_delayTimer = m_valueDelay;
    SnapToBank();
    m_valueInterpSpeed = std::max(m_valueInterpSpeed, 1);
}

void CoinWidget::Start()
{
    BaseBank::MoneyValueChanged.Subscribe(this, &CoinWidget::HandleMoneyEarned);
    m_subscribed = true;
    // A bank that registered between OnEnable and now announced its balance before this
    // widget listened: take the balance from it directly.
    if (m_enabledWithoutBank && BaseBank::Exist())
        SnapToBank();
}

void CoinWidget::OnDestroy()
{
    // The event is static and outlives the widget, so the subscription must end here. The flag
    // covers a widget destroyed before Start ever ran.
    if (m_subscribed)
        BaseBank::MoneyValueChanged.Unsubscribe(this, &CoinWidget::HandleMoneyEarned);
    m_subscribed = false;
}

void CoinWidget::SnapToBank()
{
    // Exist() first: asking Instance() for a bank that is not there is a logged error, and a
    // widget may well be enabled before any bank.
    BaseBank* bank = BaseBank::Exist() ? BaseBank::Instance() : nullptr;
    m_enabledWithoutBank = bank == nullptr;
    // Both numbers are set together, so Update finds nothing to count.
    m_value = m_followValue = bank ? bank->Money(m_currencyID) : 0;
    UpdateLabel();
}

void CoinWidget::HandleMoneyEarned(int64_t newAmount, const std::string& currencyID, int64_t)
{
    if (currencyID != m_currencyID)
        return;
    SetValue(newAmount, true);
}

void CoinWidget::SetValue(int64_t newValue, bool animate)
{
    m_enabledWithoutBank = false; // a value given outright outranks the bank's balance
    // Repeating the current target with animation changes neither number, so a running count goes
    // on undisturbed.
    if (!animate)
        m_followValue = newValue;
    else if (newValue != m_value)
        m_followValue = m_value; // the count restarts from the previous target
    m_value = newValue;
    UpdateLabel();
}

void CoinWidget::Update()
{
    if (m_value == m_followValue)
    {
        if (m_audioPlayed)
            StopTally();
        return;
    }
    const float deltaTime = Engine::Time::DeltaTime();
    m_delayTimer += deltaTime;
    if (m_delayTimer < m_valueDelay)
        return;
    // Reset rather than reduced by the delay: a long frame yields one step, not several to catch
    // up.
    m_delayTimer = 0.0f;

    if (!m_audioPlayed)
        PlayTally();
    CountStep();
    UpdateHaptics(deltaTime);
    UpdateLabel();
}

void CoinWidget::CountStep()
{
    // In 128 bits: the gap between two 64-bit values can exceed the 64-bit range.
    const __int128 gap = static_cast<__int128>(m_value) - m_followValue;
    // Division truncates toward zero, so a small gap gives 0 and the step is forced to one coin.
    // With speed 4, a gap of 10 shrinks to 8, 6, 5, 4, 3, 2, 1 and 0. The gap must not be zero on
    // entry, or the forced step would move off the target; Update checks that first.
    __int128 step = gap / std::max(m_valueInterpSpeed, 1);
    if (step == 0)
        step = gap > 0 ? 1 : -1;
    // Between the shown value and the target, so within range.
    m_followValue = static_cast<int64_t>(m_followValue + step);
}

void CoinWidget::PlayTally()
{
    // Set even if no sound can be played, so a missing clip is not looked up again on each step.
    // The clip is chosen once per count.
    m_audioPlayed = true;
    MWCore::AudioAccess* audio = MWCore::Atrium::Audio();
    MWAudio::AudioSoundList* sounds = audio ? audio->AudioSoundList() : nullptr;
    if (!sounds)
        return;
    const MWAudio::AudioClipReference& clip =
        m_followValue < m_value ? sounds->CoinWidgetTallyUp : sounds->CoinWidgetTallyDown;
    if (clip.Clip())
        audio->PlaySFX(&clip, 0, true, false, {}, MWAudio::AudioManager::CHANNEL_SFX, 1.0f);
}

void CoinWidget::StopTally()
{
    m_audioPlayed = false;
    // Stops the whole effects channel, as the tally shares it with other effects.
    if (MWCore::AudioAccess* audio = MWCore::Atrium::Audio())
        audio->Stop(MWAudio::AudioManager::CHANNEL_SFX);
}

void CoinWidget::UpdateHaptics(float deltaTime)
{
    if (!m_hapticsEnabled)
        return;
    m_hapticTimer += deltaTime;
    if (m_hapticTimer < m_timeBetweenHaptics)
        return;
    if (MWCore::HapticsAccess* haptics = MWCore::Atrium::Haptics())
        haptics->Trigger(m_hapticType);
    // Subtracting keeps the surplus: a timer at 0.25 against an interval of 0.2 carries 0.05 into
    // the next one.
    m_hapticTimer -= m_timeBetweenHaptics;
}

std::string CoinWidget::FormatValue(int64_t value) const
{
    // The longest 64-bit value, with its sign, takes 20 characters, so the conversion always fits.
    // No terminator is written, hence the append by range.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    std::string text;
    text.reserve(m_currencyPrefix.size() + static_cast<size_t>(end - digits) + m_currencySuffix.size());
    text.append(m_currencyPrefix).append(digits, end).append(m_currencySuffix);
    return text;
}

void CoinWidget::UpdateLabel()
{
    if (Engine::Text* text = m_textComponent.Get())
        text->SetText(FormatValue(m_followValue));
}

} // namespace MWGameplay
