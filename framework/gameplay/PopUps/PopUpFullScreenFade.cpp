/*
 * Plays the two halves of a full-screen fade and runs the caller's callbacks after each half, by
 * handing every step to the animator as the continuation of the one before. DoFade chains both
 * halves and holds m_doingFade from start to end, while DoUpFade and DoDownFade play one half and
 * leave the flag alone. When an animation cannot play, its continuation runs inside the call, so a
 * whole fade, callbacks and closing included, can finish before DoFade returns.
 */
#include "framework/gameplay/PopUps/PopUpFullScreenFade.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <utility>

namespace MWGameplay
{
namespace
{
// A fade whose animation cannot play goes on at once, so that nobody waits for it forever.
void PlayThen(MWCore::UI::UIAnimator* animator, std::string_view state, std::function<void()> then)
{
    if (animator && animator->CanPlayAnimation(state))
    {
        animator->PlayAnimation(state, std::move(then));
        return;
    }
    if (then)
        then();
}
} // namespace

void PopUpFullScreenFade::Reflect(Engine::Fields& fields)
{
    PopUpBase::Reflect(fields);
    fields.Field("m_animator", m_animator);
}

void PopUpFullScreenFade::Awake()
{
    // An animator set through the reflected field wins; the one on the same object is only the
    // fallback.
    if (!m_animator.Get())
        m_animator = GetGameObject()->GetComponent<MWCore::UI::UIAnimator>();
}

void PopUpFullScreenFade::DoFade(std::function<void()> afterFadeInCallback,
                                 std::function<void()> finishedCallBack)
{
    if (m_doingFade)
        return;
    m_doingFade = true;
    // The continuations run later, when the pop-up may be gone, so they hold a Ref and look it up
    // again instead of capturing this.
    Engine::Ref<PopUpFullScreenFade> self(this);
    PlayThen(
        Fader(), ANIM_FADEIN,
        [self, afterFadeIn = std::move(afterFadeInCallback), finished = std::move(finishedCallBack)]() mutable
        {
            if (afterFadeIn)
                afterFadeIn();
            // Looked up only after the callback, which may itself have destroyed the pop-up. In
            // that case the chain ends here and finishedCallBack does not run.
            PopUpFullScreenFade* live = self.Get();
            if (!live)
                return;
            PlayThen(live->Fader(), ANIM_FADEOUT,
                     [self, finished = std::move(finished)]
                     {
                         PopUpFullScreenFade* again = self.Get();
                         if (!again)
                             return;
                         if (MWCore::UI::UIAnimator* fader = again->Fader())
                             fader->PlayAnimation(ANIM_IDLE);
                         // Cleared before the callback, so IsDoingFade() is already false while
                         // finishedCallBack runs.
                         again->m_doingFade = false;
                         if (finished)
                             finished();
                         again->Close(true);
                     });
        });
}

void PopUpFullScreenFade::DoUpFade(std::function<void()> afterFadeInCallback)
{
    PlayThen(Fader(), ANIM_FADEIN, std::move(afterFadeInCallback));
}

void PopUpFullScreenFade::DoDownFade(std::function<void()> afterFadeInCallback, bool close)
{
    Engine::Ref<PopUpFullScreenFade> self(this);
    PlayThen(Fader(), ANIM_FADEOUT,
             [self, afterFadeIn = std::move(afterFadeInCallback), close]
             {
                 if (afterFadeIn)
                     afterFadeIn();
                 PopUpFullScreenFade* live = self.Get();
                 if (!live)
                     return;
                 if (close)
                     live->Close(true);
                 else
                     Engine::Destroy(live->GetGameObject());
             });
}

} // namespace MWGameplay
