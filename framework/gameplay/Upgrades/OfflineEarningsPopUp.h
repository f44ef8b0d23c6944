#pragma once
// The pop-up that pays offline earnings: whole minutes away x the rate rounded to a whole number
// (halves to even), shown as m_symbol + the amount in m_earnedAmountFormat, paid into the bank
// when the player picks a button of its reward block.
//
// Sound behaviour: the amount is formed in 64 bits and never below 0 (a negative or non-finite
// rate pays nothing); it is paid once per pop-up, however often its buttons are tapped while it
// closes; and IsShowing() clears when the pop-up goes, however it goes (the back action, a scene
// change), so that a later absence can offer a pop-up again.

#include "framework/core/PopUps/PopUpBase.h"
#include "framework/gameplay/Economy/VideoEarningsButtons.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace MWGameplay
{

class OfflineEarningsPopUp : public MWCore::UI::PopUpBase
{
public:
    static constexpr std::string_view OFFLINE_EARNINGS_DESCRIPTION = "offline_earnings";
    static constexpr std::string_view PLAYER_INTERACTION_SCHEMA = "reward_offline_earnings";
    static constexpr std::string_view PREFAB_NAME = "Prefabs/Popups/OfflineEarningsPopUp";

    void Reflect(Engine::Fields& fields) override;

    // time: seconds away; earningsPerMinute: coins per minute.
    void Configure(float time, float earningsPerMinute);
    void OnButtonSelection(VideoEarningsButtons::ButtonTypePressed buttonType);
    static bool IsShowing() { return s_isShowing; }

    static int64_t EarningsFor(float time, float earningsPerMinute);
    int64_t Amount() const { return m_amount; }
    bool IsPaid() const { return m_paid; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void WatchShowingResets();

    Engine::Ref<Engine::Text> m_amountUI;
    std::string m_earnedAmountFormat = "#,##0";
    std::string m_symbol = "$";
    Engine::Ref<VideoEarningsButtons> m_earningsButtons;
    int64_t m_amount = 0;
    bool m_paid = false;

    static inline bool s_isShowing = false;
    static inline bool s_resetHooked = false;
};

} // namespace MWGameplay
