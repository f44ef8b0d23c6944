#include "framework/core/UI/ScreenManager.h"

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <string>

namespace MWUserInterface
{

void ScreenManager::SetRootCanvas(Engine::GameObject* canvas)
{
    m_canvas = canvas;
}

Screen* ScreenManager::GetCurrentScreen() const
{
    return m_screenStack.empty() ? nullptr : m_screenStack.back().Get();
}

Screen* ScreenManager::GetScreenModel(std::string_view prefabName) const
{
    return Engine::Resources::Load<Screen>(prefabName);
}

Screen* ScreenManager::PushScreen(std::string_view screenDir, bool pushBehind, bool disablePreviousScreen)
{
    Screen* model = GetScreenModel(screenDir);
    return model ? PushScreen(model, pushBehind, disablePreviousScreen) : nullptr;
}

Screen* ScreenManager::PushScreen(Screen* screen, bool pushBehind, bool disablePreviousScreen)
{
    Screen* copy = MakeCopy(screen);
    if (!copy)
        return nullptr;
    Screen* prev = GetCurrentScreen();
    m_screenStack.emplace_back(copy);
    if (pushBehind && prev)
        copy->GetTransform()->SetSiblingIndex(prev->GetTransform()->GetSiblingIndex());
    DoScreenSwap(prev, copy, disablePreviousScreen);
    return copy;
}

Screen* ScreenManager::ReplaceScreen(std::string_view screenDir, bool pushBehind)
{
    Screen* model = GetScreenModel(screenDir);
    return model ? ReplaceScreen(model, pushBehind) : nullptr;
}

Screen* ScreenManager::ReplaceScreen(Screen* screen, bool pushBehind)
{
    Screen* copy = MakeCopy(screen);
    if (!copy)
        return nullptr;
    Screen* old = PopTop();
    if (pushBehind && old)
        copy->GetTransform()->SetSiblingIndex(old->GetTransform()->GetSiblingIndex());
    m_screensToDestory.emplace_back(old);
    m_screenStack.emplace_back(copy);
    DoScreenSwap(old, copy, true);
    return copy;
}

Screen* ScreenManager::PopScreen()
{
    if (m_screenStack.empty())
    {
        Engine::Log::Error("ScreenManager: PopScreen on an empty screen stack");
        return nullptr;
    }
    Screen* prev = PopTop();
    Screen* next = GetCurrentScreen();
    m_screensToDestory.emplace_back(prev);
    DoScreenSwap(prev, next, true);
    return next;
}

void ScreenManager::DoScreenSwap(Screen* prevScreen, Screen* newScreen, bool disablePreviousScreen)
{
    if (prevScreen)
        prevScreen->GetGameObject()->SetActive(!disablePreviousScreen);
    if (newScreen)
        newScreen->GetGameObject()->SetActive(true);
    for (const Engine::Ref<Screen>& leaving : m_screensToDestory)
        if (Screen* screen = leaving.Get())
            Engine::Destroy(screen->GetGameObject());
    m_screensToDestory.clear();
}

Screen* ScreenManager::MakeCopy(Screen* model)
{
    if (!model)
    {
        Engine::Log::Error("ScreenManager: no screen to copy");
        return nullptr;
    }
    Engine::GameObject* canvas = m_canvas.Get();
    if (!canvas && !m_warnedNoCanvas)
    {
        m_warnedNoCanvas = true;
        Engine::Log::Warning("ScreenManager: no root canvas set; screens are made at the top of the scene");
    }
    Screen* copy = Engine::Instantiate(model, canvas ? canvas->GetTransform() : nullptr);
    if (!copy)
        Engine::Log::Error("ScreenManager: could not copy the screen '" + model->GetGameObject()->Name() +
                           "'");
    return copy;
}

Screen* ScreenManager::PopTop()
{
    if (m_screenStack.empty())
        return nullptr;
    Screen* top = m_screenStack.back().Get();
    m_screenStack.pop_back();
    return top;
}

} // namespace MWUserInterface
