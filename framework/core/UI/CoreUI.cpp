#include "framework/core/UI/CoreUI.h"

#include "framework/core/UI/CoreUISettings.h"
#include "framework/core/UI/PopUpInfo.h"
#include "framework/core/UI/ScreenManager.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <string>
#include <utility>

namespace MWCore
{

MWUserInterface::PopUpInfo* CoreUI::ShowPopUpInfo(std::function<void()> closedCallback,
                                                  std::string_view overrideBodyText)
{
    CoreUISettings* settings = m_settings.Get();
    if (!settings)
        return nullptr;
    auto* model = Engine::Resources::Load<MWUserInterface::PopUpInfo>(settings->m_popUpInfoTemplate);
    if (!model)
    {
        Engine::Log::Error("CoreUI: no information pop-up at '" + settings->m_popUpInfoTemplate + "'");
        return nullptr;
    }
    auto* popUp = MWUserInterface::ScreenManager::InstantiateOverScreens(model);
    if (!popUp)
        return nullptr;
    popUp->SetClosedCallback(std::move(closedCallback));
    popUp->Init(overrideBodyText);
    return popUp;
}

} // namespace MWCore
