#pragma once
// The reward-button block of the level-complete screen and the offline-earnings pop-up. With
// advertising inert only the collect button is offered. A press calls the receiver set by
// Config with the button's type; the receiver decides what each type pays. Until Config the
// buttons do nothing.

#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <functional>

class VideoEarningsButtons : public Engine::Behaviour
{
public:
    enum class ButtonTypePressed : int32_t
    {
        COLLECT = 1,
        DOUBLE = 2,
        TRIPLE = 3,
    };
    using ButtonCallback = std::function<void(ButtonTypePressed)>;

    void Config(int64_t amount, ButtonCallback onButtonClicked);

    // Bound to the three buttons.
    void OnCollectPressed() { OnButtonPressed(ButtonTypePressed::COLLECT); }
    void OnDoublePressed() { OnButtonPressed(ButtonTypePressed::DOUBLE); }
    void OnTriplePressed() { OnButtonPressed(ButtonTypePressed::TRIPLE); }

    int64_t Amount() const { return m_amount; }
    bool IsConfigured() const { return static_cast<bool>(m_onButtonClicked); }
    ButtonTypePressed RewardPressed() const { return m_rewardPressed; }
    bool HasInternetConnection() const { return true; }

private:
    void OnButtonPressed(ButtonTypePressed type);

    int64_t m_amount = 0;
    ButtonTypePressed m_rewardPressed = ButtonTypePressed::COLLECT;
    ButtonCallback m_onButtonClicked;
};
