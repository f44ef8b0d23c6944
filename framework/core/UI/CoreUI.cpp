/*
 * Checks that settings and an opener exist, then hands the template path, callback and text to the
 * opener.
 */
#include "framework/core/UI/CoreUI.h"

#include "framework/core/UI/CoreUISettings.h"
#include "platform/core/Log.h"

#include <utility>

namespace MWCore
{

Engine::Behaviour* CoreUI::ShowPopUpInfo(std::function<void()> closedCallback,
                                         std::string_view overrideBodyText)
{
    CoreUISettings* settings = m_settings.Get();
    if (!settings)
        return nullptr;
    // On either early return closedCallback is dropped without being run, so callers waiting for
    // it must check for null.
    if (!s_popUpInfoOpener)
    {
        Engine::Log::Error("CoreUI: no information pop-up can be opened before the core's components are "
                           "registered");
        return nullptr;
    }
    return s_popUpInfoOpener(settings->m_popUpInfoTemplate, std::move(closedCallback), overrideBodyText);
}

} // namespace MWCore
