/*
 * Runs a block of reward buttons whose outcome is decided by a callback. Config stores the amount
 * and the callback and resets which buttons show; a press then goes through OnButtonPressed to
 * that callback. The collect button can also be revealed late by a routine, and
 * m_collectButtonDelay holds its handle so that a newer request replaces the older one.
 */
#include "framework/gameplay/Economy/VideoEarningsButtons.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Audio/AudioManager.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "framework/core/UI/UIAnimator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <utility>

void VideoEarningsButtons::ButtonConfig::Reflect(Engine::Fields& fields)
{
    fields.Field("m_anim", m_anim);
    fields.Field("m_text", m_text);
    fields.Field("m_button", m_button);
    fields.Field("m_visual", m_visual);
}

// Const because it changes the object referred to, not the reference. The other setters follow the
// same pattern and do nothing when their part is unset.
void VideoEarningsButtons::ButtonConfig::SetActive(bool active) const
{
    if (Engine::GameObject* visual = m_visual.Get())
        visual->SetActive(active);
}

bool VideoEarningsButtons::ButtonConfig::IsActive() const
{
    const Engine::GameObject* visual = m_visual.Get();
    // A button without a visual reports inactive, even after SetActive(true).
    return visual && visual->ActiveSelf();
}

void VideoEarningsButtons::ButtonConfig::PlayAnimation(std::string_view anim) const
{
    if (MWCore::UI::UIAnimator* animator = m_anim.Get())
        animator->PlayAnimation(anim);
}

void VideoEarningsButtons::ButtonConfig::SetButtonText(std::string text) const
{
    if (Engine::Text* label = m_text.Get())
        label->SetText(std::move(text));
}

void VideoEarningsButtons::ButtonConfig::SetButtonInteractable(bool interactable) const
{
    if (Engine::Button* button = m_button.Get())
        button->SetInteractable(interactable);
}

void VideoEarningsButtons::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_doubleButton", m_doubleButton);
    fields.Field("m_tripleButton", m_tripleButton);
    fields.Field("m_collectButton", m_collectButton);
}

void VideoEarningsButtons::Config(int64_t amount, ButtonCallback onButtonClicked)
{
    m_amount = amount;
    m_onButtonClicked = std::move(onButtonClicked);
    m_doubleButton.SetActive(false);
    m_tripleButton.SetActive(false);
    // Going through this call, rather than activating the button directly, also cancels a delayed
    // reveal left from before.
    ShowCollectButton(0.0f);
}

void VideoEarningsButtons::ShowCollectButton(float delay)
{
    // Otherwise an earlier routine would still fire and show the button before the new delay is
    // over.
    if (!m_collectButtonDelay.IsNull())
        StopRoutine(m_collectButtonDelay);
    m_collectButtonDelay = {};
    // No delay shows it at once, rather than hiding it for the frame a routine would wait.
    if (!(delay > 0.0f))
    {
        m_collectButton.SetActive(true);
        return;
    }
    m_collectButton.SetActive(false);
    m_collectButtonDelay = StartRoutine(RevealCollectButton(delay));
}

// The delay is taken by value, so it is kept in the coroutine's own frame and stays valid after
// ShowCollectButton returns.
Engine::Routine VideoEarningsButtons::RevealCollectButton(float delay)
{
    co_await Engine::WaitRealSeconds(delay);
    m_collectButton.SetActive(true);
}

void VideoEarningsButtons::OnButtonPressed(ButtonTypePressed type)
{
    if (m_onButtonClicked)
    {
        // A copy: the receiver may reconfigure this block while it runs.
        ButtonCallback callback = m_onButtonClicked;
        callback(type);
    }
    if (MWCore::AudioAccess* audio = MWCore::Atrium::Audio())
        if (MWAudio::AudioSoundList* sounds = audio->AudioSoundList())
            audio->PlayOneShotSFX(&sounds->ButtonPositive, 1.0f, MWAudio::AudioManager::CHANNEL_SFX, 1.0f);
    // Written last, so RewardPressed() still gives the previous press while the callback runs; the
    // callback gets the new type as its argument.
    m_rewardPressed = type;
}
