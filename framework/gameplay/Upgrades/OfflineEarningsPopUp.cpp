/*
 * Configure works out the amount, shows it and hands the reward block a callback; a button press
 * comes back through that callback to OnButtonSelection, which pays, closes and reports. The
 * static s_isShowing is shared by all instances: Awake and Configure set it, while a selection,
 * OnDestroy and a world reset clear it. Configure has to run before a press, because the amount
 * paid is the one it stored.
 */
#include "framework/gameplay/Upgrades/OfflineEarningsPopUp.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/PlayerInteractionSchema.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/gameplay/Economy/BaseBank.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"
#include "framework/gameplay/Upgrades/UpgradeTextFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <cmath>
#include <limits>

namespace MWGameplay
{

void OfflineEarningsPopUp::Reflect(Engine::Fields& fields)
{
    PopUpBase::Reflect(fields);
    fields.Field("m_amountUI", m_amountUI);
    fields.Field("m_earnedAmountFormat", m_earnedAmountFormat);
    fields.Field("m_symbol", m_symbol);
    fields.Field("m_earningsButtons", m_earningsButtons);
}

// The hook is added once and stays for later pop-ups, as s_resetHooked is never cleared. Its
// lambda captures nothing and touches only the static flag, so it does not depend on a living
// pop-up.
void OfflineEarningsPopUp::WatchShowingResets()
{
    if (s_resetHooked)
        return;
    s_resetHooked = true;
    Engine::World::Get().AddResetHook([] { s_isShowing = false; });
}

void OfflineEarningsPopUp::Awake()
{
    // A template is not a pop-up on screen, so it must not raise the flag, nor clear it in
    // OnDestroy.
    if (GetGameObject()->IsTemplate())
        return;
    WatchShowingResets();
    s_isShowing = true;
}

void OfflineEarningsPopUp::OnDestroy()
{
    PopUpBase::OnDestroy();
    if (!GetGameObject()->IsTemplate())
        s_isShowing = false;
}

// For example, 150 seconds at 2.5 a minute gives 2 whole minutes and a rate of 2, so 4; at 3.5 a
// minute the rate becomes 4 and the result 8.
int64_t OfflineEarningsPopUp::EarningsFor(float time, float earningsPerMinute)
{
    if (!std::isfinite(time) || !std::isfinite(earningsPerMinute) || time <= 0.0f ||
        earningsPerMinute <= 0.0f)
        return 0;
    // The clamp keeps the float below 2^63, where the conversion to int64_t is defined. The
    // integer division drops the part minute: 119 seconds count as 1.
    const int64_t minutes = static_cast<int64_t>(std::min(time, 9.0e18f)) / 60;
    const double rate = std::nearbyint(static_cast<double>(earningsPerMinute)); // halves to even
    // The largest int64_t has no exact double and rounds up to 2^63, so the test below needs >= to
    // catch a product of exactly 2^63.
    constexpr double limit = static_cast<double>(std::numeric_limits<int64_t>::max());
    const double amount = static_cast<double>(minutes) * rate;
    if (amount >= limit)
        return std::numeric_limits<int64_t>::max();
    return minutes * static_cast<int64_t>(rate); // below the limit, so exact and without overflow
}

void OfflineEarningsPopUp::Configure(float time, float earningsPerMinute)
{
    m_amount = EarningsFor(time, earningsPerMinute);
    if (Engine::Text* label = m_amountUI.Get())
        label->SetText(m_symbol + UpgradeTextFormat::Number(m_amount, m_earnedAmountFormat));
    s_isShowing = true;
    if (VideoEarningsButtons* buttons = m_earningsButtons.Get())
    {
        // The callback holds a Ref and looks it up when called, so a press that comes after the
        // pop-up has gone does nothing.
        Engine::Ref<OfflineEarningsPopUp> self(this);
        buttons->Config(m_amount,
                        [self](VideoEarningsButtons::ButtonTypePressed type)
                        {
                            if (OfflineEarningsPopUp* popUp = self.Get())
                                popUp->OnButtonSelection(type);
                        });
    }
}

void OfflineEarningsPopUp::OnButtonSelection(VideoEarningsButtons::ButtonTypePressed buttonType)
{
    if (m_paid || IsClosing())
        return;
    // Set before the bank and the manager are called, so that a second press arriving during those
    // calls is turned away. Configure does not clear it: one instance pays once.
    m_paid = true;
    if (UpgradeManager* manager = UpgradeManager::IfExists())
        manager->ResetOfflineTime();
    // Every button type pays the same m_amount here; the type only decides whether the COLLECT
    // interaction is reported below.
    if (BaseBank* bank = BaseBank::IfExists())
        bank->AddMoney(m_amount, OFFLINE_EARNINGS_DESCRIPTION, "collect");
    Close(true);
    s_isShowing = false;
    if (buttonType == VideoEarningsButtons::ButtonTypePressed::COLLECT)
        if (MWCore::AnalyticsAccess* analytics = MWCore::Atrium::Analytics())
            analytics->AddEvent(MWAnalytics::Analytics::PlayerInteractionSchema(
                std::string(PLAYER_INTERACTION_SCHEMA),
                MWAnalytics::Analytics::PlayerInteractionSchema::InteractionAction::COLLECT, m_amount));
}

} // namespace MWGameplay
