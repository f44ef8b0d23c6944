#pragma once
// The reward-button block of the level-complete screen and the offline-earnings pop-up. With
// advertising inert only the collect button is offered: Config hides the double and triple
// buttons and reveals the collect button. A press calls the receiver set by Config with the
// button's type and plays the positive button sound; the receiver decides what each type
// pays (and that it pays once). Until Config the buttons call nothing.

#include "framework/core/UI/UIAnimator.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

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

    // One of the block's buttons; every part is optional.
    struct ButtonConfig
    {
        Engine::Ref<MWCore::UI::UIAnimator> m_anim;
        Engine::Ref<Engine::Text> m_text;
        Engine::Ref<Engine::Button> m_button;
        Engine::Ref<Engine::GameObject> m_visual;

        void SetActive(bool active) const;
        void PlayAnimation(std::string_view anim) const;
        void SetButtonText(std::string text) const;
        void SetButtonInteractable(bool interactable) const;
        bool IsActive() const;

        void Reflect(Engine::Fields& fields);
    };

    void Reflect(Engine::Fields& fields) override;

    void Config(int64_t amount, ButtonCallback onButtonClicked);
    // Hides the collect button and shows it again after `delay` seconds of real time.
    void ShowCollectButton(float delay);

    // Bound to the three buttons.
    void OnCollectPressed() { OnButtonPressed(ButtonTypePressed::COLLECT); }
    void OnDoublePressed() { OnButtonPressed(ButtonTypePressed::DOUBLE); }
    void OnTriplePressed() { OnButtonPressed(ButtonTypePressed::TRIPLE); }

    int64_t Amount() const { return m_amount; }
    bool IsConfigured() const { return static_cast<bool>(m_onButtonClicked); }
    ButtonTypePressed RewardPressed() const { return m_rewardPressed; }
    bool HasInternetConnection() const { return true; }

    const ButtonConfig& DoubleButton() const { return m_doubleButton; }
    const ButtonConfig& TripleButton() const { return m_tripleButton; }
    const ButtonConfig& CollectButton() const { return m_collectButton; }
    void SetDoubleButton(ButtonConfig config) { m_doubleButton = std::move(config); }
    void SetTripleButton(ButtonConfig config) { m_tripleButton = std::move(config); }
    void SetCollectButton(ButtonConfig config) { m_collectButton = std::move(config); }

private:
    void OnButtonPressed(ButtonTypePressed type);
    Engine::Routine RevealCollectButton(float delay);

    ButtonConfig m_doubleButton;
    ButtonConfig m_tripleButton;
    ButtonConfig m_collectButton;
    int64_t m_amount = 0;
    ButtonTypePressed m_rewardPressed = ButtonTypePressed::COLLECT;
    ButtonCallback m_onButtonClicked;
    Engine::RoutineHandle m_collectButtonDelay;
    // The state of a video offer; with advertising inert no offer is ever made.
    [[maybe_unused]] bool m_videoRewardTryingToShow = false;
    [[maybe_unused]] bool m_videoSuccess = false;
    [[maybe_unused]] bool m_onAdFailed = false;
};
