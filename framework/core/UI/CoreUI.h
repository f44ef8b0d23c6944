#pragma once
// The core's own interface: the information pop-up, made from the template its settings name
// on the screen stack's canvas, in front of every screen.

#include "framework/core/UI/CoreUISettings.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <string_view>

namespace MWUserInterface
{
class PopUpInfo;
}

namespace MWCore
{

class CoreUI
{
public:
    // Without settings no pop-up can be shown.
    explicit CoreUI(CoreUISettings* settings) : m_settings(settings) {}

    CoreUISettings* Settings() const { return m_settings.Get(); }

    // Null (error logged) when the template cannot be made; null without settings.
    MWUserInterface::PopUpInfo* ShowPopUpInfo(std::function<void()> closedCallback,
                                              std::string_view overrideBodyText);

private:
    Engine::Ref<CoreUISettings> m_settings;
};

} // namespace MWCore
