#pragma once
// The base of every pop-up: a copy of a pop-up template made on demand over the screens. While
// it lives it counts in the number of open pop-ups (which never goes below zero), answers the
// back action when it is the only one open, and may keep an analytics record. Closing plays its
// "Outro" when its UI animator has one that can play (and ignores every further close and tap
// while it does), then runs the closed callback and removes the pop-up; without an outro it
// closes at once.

#include "framework/core/UI/UIAnimator.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{
class PopUpSchema;
}

namespace MWCore::UI
{

class PopUpBase : public Engine::Behaviour
{
public:
    static constexpr std::string_view ANIM_INTRO = "Intro";
    static constexpr std::string_view ANIM_OUTRO = "Outro";

    // Loads the template at prefabName, makes a copy over the screens, initialises it and
    // returns its T; null (error logged) when there is no such template or it has no T.
    template <class T>
    static T* ShowPopup(std::string_view prefabName, std::function<void()> closedCallback = {})
    {
        T* model = Engine::Resources::Load<T>(prefabName);
        if (!model)
        {
            Engine::Log::Error("PopUpBase: no pop-up template at '" + std::string(prefabName) + "'");
            return nullptr;
        }
        return ShowPopup<T>(model, std::move(closedCallback));
    }
    template <class T> static T* ShowPopup(T* model, std::function<void()> closedCallback = {})
    {
        return InitialisePopup<T>(model, std::move(closedCallback));
    }
    template <class T> static T* InitialisePopup(T* model, std::function<void()> closedCallback = {})
    {
        T* popUp = static_cast<T*>(MakeCopy(model));
        if (popUp)
            popUp->InitialiseBase(std::move(closedCallback));
        return popUp;
    }

    static bool IsTherePopupActive() { return s_popupsActive > 0; }
    static int32_t NumPopupsActive() { return s_popupsActive; }

    // The start of the pop-up's life: keeps the callback, counts the pop-up, finds its UI
    // animator and listens to the back action. Once only.
    void InitialiseBase(std::function<void()> closedCallback);

    // The pop-up's analytics record, opened under a key the first time it is asked for; null
    // without analytics.
    MWAnalytics::Analytics::PopUpSchema* CreateSchema();
    MWAnalytics::Analytics::PopUpSchema* GetSchema() const;

    // Bound to the close button: records "Close" (unless the record says otherwise), then closes.
    void OnClosedPopUpPressed();
    void Close(bool playAudio);
    // The back action closes the pop-up when it is the only one open and allows it.
    void HandleBackPressed();
    virtual bool AllowHardBackButtonPress() { return true; }

    bool IsClosing() const { return m_closing; }
    // The sound list's ButtonPositive or ButtonNegative on the effects channel (no delay,
    // forced, not looping, pitch 1); nothing without audio.
    static void PlayButtonSound(bool positive);
    UIAnimator* Animator() const { return m_uiAnimator.Get(); }

protected:
    void OnDestroy() override;

private:
    static PopUpBase* MakeCopy(PopUpBase* model);
    // The name the analytics record takes: the pop-up's registered component name.
    std::string PopUpName() const;
    void FinishClose();
    void BlockInput();
    static void WatchWorldResets();

    static inline int32_t s_popupsActive = 0;
    static inline bool s_resetHooked = false;

    std::function<void()> m_closedcallback;
    Engine::Ref<UIAnimator> m_uiAnimator;
    int32_t m_analyticSchemaKey = -1;
    bool m_counted = false;
    bool m_closing = false;
};

} // namespace MWCore::UI
