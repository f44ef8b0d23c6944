#pragma once
// The core's own interface: the information pop-up, made from the template its settings name,
// in front of every screen. The pop-up itself lives with the other pop-ups, above this folder, so
// the core UI opens it through an opener that the component registration installs.

#include "framework/core/UI/CoreUISettings.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <string_view>

namespace Engine
{
class Behaviour;
}

namespace MWCore
{

class CoreUI
{
public:
    // Makes the information pop-up of the template at templatePath, runs closedCallback when
    // it closes and shows overrideBodyText when that is not empty. Null when it cannot.
    using PopUpInfoOpener = Engine::Behaviour* (*)(std::string_view templatePath,
                                                   std::function<void()> closedCallback,
                                                   std::string_view overrideBodyText);

    // Without settings no pop-up can be shown.
    explicit CoreUI(CoreUISettings* settings) : m_settings(settings) {}

    CoreUISettings* Settings() const { return m_settings.Get(); }

    // The pop-up shown, or null: without settings, without an opener (error logged) or when
    // the template cannot be made (error logged by the opener).
    Engine::Behaviour* ShowPopUpInfo(std::function<void()> closedCallback, std::string_view overrideBodyText);

    static void SetPopUpInfoOpener(PopUpInfoOpener opener) { s_popUpInfoOpener = opener; }

private:
    static inline PopUpInfoOpener s_popUpInfoOpener = nullptr;

    Engine::Ref<CoreUISettings> m_settings;
};

} // namespace MWCore
