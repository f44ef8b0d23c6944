/*
 * Changes the screen stack in one common pattern. A template is loaded and copied under the root
 * canvas first, so a failure returns before the stack is touched. Then the stack is edited, with
 * leaving screens put on m_screensToDestory, and DoScreenSwap hides, shows and destroys. PopScreen
 * follows the same path without a copy. Stack entries are references that can read null, so the
 * screens taken from them are checked before use.
 */
#include "framework/core/UI/ScreenManager.h"

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/render/Rect.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <string>

namespace MWUserInterface
{

void ScreenManager::SetRootCanvas(Engine::GameObject* canvas)
{
    m_canvas = canvas;
    // Looked up once here: a scaler added to the canvas later is not noticed until this is called
    // again. Screens already made stay under their old parent.
    m_canvasScaler = canvas ? canvas->GetComponent<Engine::CanvasScaler>() : nullptr;
}

Engine::Vector2 ScreenManager::GetCanvasRefResolution() const
{
    const Engine::CanvasScaler* scaler = m_canvasScaler.Get();
    return scaler ? scaler->ReferenceResolution() : Engine::Vector2(0.0f);
}

Engine::Vector2 ScreenManager::GetCanvasResolution() const
{
    const Engine::GameObject* canvas = m_canvas.Get();
    const Engine::RectTransform* rect = canvas ? canvas->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect)
        return Engine::Vector2(0.0f);
    const Engine::Rect area = rect->GetRect();
    return Engine::Vector2(area.width, area.height);
}

void ScreenManager::ReplaceScreenAtStackLevel(std::string_view screenDir, int32_t stackLevel)
{
    if (Screen* model = GetScreenModel(screenDir))
        ReplaceScreenAtStackLevel(model, stackLevel);
}

Screen* ScreenManager::ReplaceScreenAtStackLevel(Screen* screen, int32_t stackLevel)
{
    Screen* copy = MakeCopy(screen);
    if (!copy)
        return nullptr;
    // Taken before the loop empties the upper levels, because DoScreenSwap must hide the screen
    // that was on top until now.
    Screen* prev = GetCurrentScreen();
    // Clamped before the cast, since a negative level would become a huge size and remove nothing.
    // With three screens and level 1, two are removed and the copy becomes the second; with level
    // 3 or more, none is removed and the copy goes on top.
    const size_t keep = static_cast<size_t>(std::max(stackLevel, 0));
    while (m_screenStack.size() > keep)
        m_screensToDestory.emplace_back(PopTop());
    m_screenStack.emplace_back(copy);
    DoScreenSwap(prev, copy, true);
    return copy;
}

Screen* ScreenManager::ReplaceAllScreens(std::string_view screenDir)
{
    Screen* model = GetScreenModel(screenDir);
    return model ? ReplaceAllScreens(model) : nullptr;
}

Screen* ScreenManager::ReplaceAllScreens(Screen* screen)
{
    return ReplaceScreenAtStackLevel(screen, 0);
}

Screen* ScreenManager::GetCurrentScreen() const
{
    // Null can also mean that the top screen was destroyed elsewhere while its entry is still on
    // the stack.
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
    // Later siblings are drawn in front, so taking the previous top's index places the copy behind
    // it. With no previous screen the copy stays where it was made.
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
    // Null on an empty stack; the steps below tolerate that, so the call then acts as a plain
    // push.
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
    // Read after the removal, so this is the screen underneath, which DoScreenSwap shows again if
    // a push had hidden it.
    Screen* next = GetCurrentScreen();
    m_screensToDestory.emplace_back(prev);
    DoScreenSwap(prev, next, true);
    return next;
}

void ScreenManager::DoScreenSwap(Screen* prevScreen, Screen* newScreen, bool disablePreviousScreen)
{
    // With disablePreviousScreen false this sets the previous screen active rather than leaving
    // its state alone.
    if (prevScreen)
        prevScreen->GetGameObject()->SetActive(!disablePreviousScreen);
    if (newScreen)
        newScreen->GetGameObject()->SetActive(true);
    // Destruction takes effect only at the end of the frame, which is why a leaving top screen is
    // deactivated above first. Entries that read null are skipped.
    for (const Engine::Ref<Screen>& leaving : m_screensToDestory)
        if (Screen* screen = leaving.Get())
            Engine::Destroy(screen->GetGameObject());
    // Emptied so that the next swap does not destroy the same screens again.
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
    // A null parent puts the copy at the top of the scene, so a missing canvas does not stop
    // screens from being made.
    Screen* copy = Engine::Instantiate(model, canvas ? canvas->GetTransform() : nullptr);
    if (!copy)
        Engine::Log::Error("ScreenManager: could not copy the screen '" + model->GetGameObject()->Name() +
                           "'");
    return copy;
}

Screen* ScreenManager::PopTop()
{
    // Silent on an empty stack, because ReplaceScreen allows it; PopScreen logs its own error
    // before coming here.
    if (m_screenStack.empty())
        return nullptr;
    Screen* top = m_screenStack.back().Get();
    m_screenStack.pop_back();
    return top;
}

} // namespace MWUserInterface
