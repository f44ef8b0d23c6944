/*
 * Runs a pop-up's life from copy to removal. MakeCopy clones the template, InitialiseBase counts
 * the clone and subscribes it to the back action, Close starts the exit, FinishClose runs the
 * callback and requests destruction, and OnDestroy undoes the counting and the subscription. The
 * static count is shared by all pop-ups and decides whether the back action applies, so
 * InitialiseBase must run before a pop-up can be counted or closed that way.
 */
#include "framework/core/PopUps/PopUpBase.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/PopUpSchema.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Events/CoreEvents.h"
#include "framework/core/Events/UIEvents.h"
#include "framework/core/UI/ScreenManager.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"

#include <typeinfo>
#include <utility>

namespace MWCore::UI
{

void PopUpBase::WatchWorldResets()
{
    // The flag is never cleared, so the hook is added once however many pop-ups are made. The hook
    // zeroes the count when the world resets.
    if (s_resetHooked)
        return;
    s_resetHooked = true;
    Engine::World::Get().AddResetHook([] { s_popupsActive = 0; });
}

PopUpBase* PopUpBase::MakeCopy(PopUpBase* model)
{
    if (!model)
        return nullptr;
    PopUpBase* popUp = MWUserInterface::ScreenManager::InstantiateOverScreens(model);
    if (!popUp)
        Engine::Log::Error("PopUpBase: could not copy the pop-up '" + model->GetGameObject()->Name() + "'");
    return popUp;
}

void PopUpBase::InitialiseBase(std::function<void()> closedCallback)
{
    // Stored before the guard: a second call replaces the callback but does not count or subscribe
    // the pop-up again.
    m_closedcallback = std::move(closedCallback);
    if (m_counted)
        return;
    WatchWorldResets();
    m_counted = true;
    ++s_popupsActive;
    m_uiAnimator = GetGameObject()->GetComponent<UIAnimator>();
    // Sent after the increment, so the event carries a count that includes this pop-up: the first
    // one open sends 1.
    Events::UIEvents::SendPopUpShownEvent(s_popupsActive);
    Events::CoreEvents::SystemBackPressed.Subscribe(this, &PopUpBase::HandleBackPressed);
}

std::string PopUpBase::PopUpName() const
{
    const Engine::ComponentType* type = Engine::ComponentRegistry::FindByTypeIdName(typeid(*this).name());
    return type && !type->name.empty() ? type->name : std::string("PopUpBase");
}

MWAnalytics::Analytics::PopUpSchema* PopUpBase::CreateSchema()
{
    AnalyticsAccess* analytics = Atrium::Analytics();
    if (!analytics)
        return nullptr;
    // A negative key means no record has been opened yet. Later calls skip this block and reach
    // the same record through the stored key.
    if (m_analyticSchemaKey < 0)
    {
        MWAnalytics::Analytics::PopUpSchema schema;
        schema.SetPopUpName(PopUpName());
        m_analyticSchemaKey = analytics->AddEventWithKey(std::move(schema));
    }
    return GetSchema();
}

MWAnalytics::Analytics::PopUpSchema* PopUpBase::GetSchema() const
{
    AnalyticsAccess* analytics = Atrium::Analytics();
    if (!analytics || m_analyticSchemaKey < 0)
        return nullptr;
    return analytics->GetOrJoinEventWithKey<MWAnalytics::Analytics::PopUpSchema>(m_analyticSchemaKey);
}

void PopUpBase::OnClosedPopUpPressed()
{
    if (m_closing)
        return;
    // GetSchema never opens a record, so closing a pop-up that never called CreateSchema records
    // nothing here.
    if (MWAnalytics::Analytics::PopUpSchema* schema = GetSchema(); schema && !schema->HasCloseType())
        schema->SetCloseType(std::string(MWAnalytics::Analytics::PopUpSchema::CLOSE_TYPE_CLOSE));
    Close(true);
}

void PopUpBase::Close(bool playAudio)
{
    // A pop-up on its way out takes no second close (a double tap, the back action).
    if (m_closing)
        return;
    // Set before any other step, so a close requested from within the sound, the animation or the
    // callback is refused.
    m_closing = true;
    BlockInput();
    if (playAudio)
        PlayButtonSound(false);
    UIAnimator* animator = m_uiAnimator.Get();
    if (animator && animator->CanPlayAnimation(ANIM_OUTRO))
    {
        // The outro may outlast the pop-up, so the lambda holds a Ref and looks it up when the
        // animation ends; if the pop-up has gone by then, nothing runs.
        Engine::Ref<PopUpBase> self(this);
        animator->PlayAnimation(ANIM_OUTRO,
                                [self]
                                {
                                    if (PopUpBase* live = self.Get())
                                        live->FinishClose();
                                });
    }
    else
    {
        FinishClose();
    }
    // With an outro the record closes as the animation begins, not when it ends. A key below 0
    // means there is no record to close.
    if (AnalyticsAccess* analytics = Atrium::Analytics(); analytics && m_analyticSchemaKey >= 0)
        analytics->CloseEventWithKey<MWAnalytics::Analytics::PopUpSchema>(m_analyticSchemaKey);
}

void PopUpBase::FinishClose()
{
    // Moved to a local and cleared first, so the callback can run only once. It runs before
    // Destroy is requested, while the pop-up is still counted as active.
    std::function<void()> callback = std::move(m_closedcallback);
    m_closedcallback = nullptr;
    if (callback)
        callback();
    Engine::Destroy(GetGameObject());
}

void PopUpBase::BlockInput()
{
    Engine::CanvasGroup* group = GetGameObject()->GetComponent<Engine::CanvasGroup>();
    if (!group)
        group = GetGameObject()->AddComponent<Engine::CanvasGroup>();
    // Still catching taps, so that nothing behind the closing pop-up gets them either.
    group->SetInteractable(false);
}

void PopUpBase::PlayButtonSound(bool positive)
{
    AudioAccess* audio = Atrium::Audio();
    const MWAudio::AudioSoundList* sounds = audio ? audio->AudioSoundList() : nullptr;
    if (sounds)
        audio->PlaySFX(positive ? &sounds->ButtonPositive : &sounds->ButtonNegative, 0, true, false, {},
                       MWAudio::AudioManager::CHANNEL_SFX, 1.0f);
}

void PopUpBase::HandleBackPressed()
{
    if (s_popupsActive == 1 && AllowHardBackButtonPress())
        Close(true);
}

void PopUpBase::OnDestroy()
{
    // A pop-up that was never initialised took no part in the count, so it sends no events either.
    if (!m_counted)
        return;
    m_counted = false;
    Events::CoreEvents::SystemBackPressed.Unsubscribe(this, &PopUpBase::HandleBackPressed);
    // Listeners to this event still see the old count. With two pop-ups open they read 2, and the
    // event after the decrement then carries 1.
    Events::CoreEvents::SendPopupClosedEvent(this);
    // A world reset may already have zeroed the count, and a late OnDestroy must not take it to
    // -1.
    if (s_popupsActive > 0)
        --s_popupsActive;
    Events::UIEvents::SendPopUpShownEvent(s_popupsActive);
}

} // namespace MWCore::UI
