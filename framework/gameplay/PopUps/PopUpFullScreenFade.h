#pragma once
// A full-screen fade over everything: "FadeIn" covers the screen, "FadeOut" uncovers it, "Idle"
// rests. DoFade runs a whole fade once at a time (a call while one runs is ignored, and its
// callbacks never run); DoUpFade and DoDownFade play one half each.

#include "framework/core/PopUps/PopUpBase.h"
#include "framework/core/UI/UIAnimator.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <string_view>

namespace MWGameplay
{

class PopUpFullScreenFade : public MWCore::UI::PopUpBase
{
public:
    static constexpr std::string_view PREFAB_NAME = "Prefabs/Popups/PopUpFullScreenFade";
    static constexpr std::string_view ANIM_IDLE = "Idle";
    static constexpr std::string_view ANIM_FADEIN = "FadeIn";
    static constexpr std::string_view ANIM_FADEOUT = "FadeOut";

    void Reflect(Engine::Fields& fields) override;

    // Fade in; then afterFadeInCallback and fade out; then rest, finishedCallBack and close.
    void DoFade(std::function<void()> afterFadeInCallback, std::function<void()> finishedCallBack);
    // Fade in, then afterFadeInCallback (no guard against a running fade).
    void DoUpFade(std::function<void()> afterFadeInCallback);
    // Fade out, then afterFadeInCallback, then close (close) or remove the pop-up at once, with
    // no sound, no closed callback and no record.
    void DoDownFade(std::function<void()> afterFadeInCallback, bool close);

    bool IsDoingFade() const { return m_doingFade; }

protected:
    void Awake() override;

private:
    MWCore::UI::UIAnimator* Fader() const { return m_animator.Get(); }

    Engine::Ref<MWCore::UI::UIAnimator> m_animator;
    bool m_doingFade = false;
};

} // namespace MWGameplay
