#pragma once
// The screen stack: every full-screen page lives as a copy of a screen template under one root
// canvas. The top screen is shown; screens below it are hidden (or left visible when pushed
// over without disabling); a screen that leaves the stack is deactivated at once and destroyed
// at the end of the frame.
//
// The root canvas is a plain object for now: screens are made as its children. Without one,
// screens are made at the top of the active scene (with a warning, once).

#include "framework/core/UI/Screen.h"
#include "framework/core/Utils/MonoSingleton.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine
{
class CanvasScaler;
}

namespace MWUserInterface
{

class ScreenManager : public MWCore::Utils::MonoSingleton<ScreenManager>
{
public:
    // Also takes the canvas scaler on the canvas's object, if there is one.
    void SetRootCanvas(Engine::GameObject* canvas);
    Engine::GameObject* GetCanvas() const { return m_canvas.Get(); }
    // The scaler's reference resolution; zero without a scaler.
    Engine::Vector2 GetCanvasRefResolution() const;
    // The size of the root canvas's rectangle; zero without a canvas.
    Engine::Vector2 GetCanvasResolution() const;

    // Bottom first; an entry reads null if its screen was destroyed by someone else.
    const std::vector<Engine::Ref<Screen>>& GetScreenStack() const { return m_screenStack; }
    int32_t GetScreenStackCount() const { return static_cast<int32_t>(m_screenStack.size()); }
    // The top screen, or null when the stack is empty.
    Screen* GetCurrentScreen() const;

    // A copy of a template (a pop-up) on the root canvas of the screen manager, when there is one
    // (else at the top of the scene), drawn in front of the screens and of earlier copies.
    template <class T> static T* InstantiateOverScreens(T* model)
    {
        Engine::GameObject* canvas = Exist() ? Instance()->GetCanvas() : nullptr;
        T* copy = model ? Engine::Instantiate(model, canvas ? canvas->GetTransform() : nullptr) : nullptr;
        if (copy)
            copy->GetTransform()->SetAsLastSibling(); // the last child is drawn last
        return copy;
    }

    // The Screen on the root of the template at that resource path; null (error logged) when
    // the template is missing or has no Screen on its root.
    Screen* GetScreenModel(std::string_view prefabName) const;

    // Makes a copy of the template on top of the stack and returns it (null when the template
    // cannot be loaded: the stack is then unchanged). pushBehind draws it behind the previous
    // top screen, which stays visible unless disablePreviousScreen.
    Screen* PushScreen(std::string_view screenDir, bool pushBehind, bool disablePreviousScreen);
    Screen* PushScreen(Screen* screen, bool pushBehind, bool disablePreviousScreen);
    // Replaces the top screen (destroying it) with a copy of the template.
    Screen* ReplaceScreen(std::string_view screenDir, bool pushBehind);
    Screen* ReplaceScreen(Screen* screen, bool pushBehind);
    // Removes every screen above stackLevel (the former top is hidden first), then pushes a copy
    // of the template; the screens that stay keep their visibility. A negative level counts as
    // 0. Nothing changes when the template cannot be loaded.
    void ReplaceScreenAtStackLevel(std::string_view screenDir, int32_t stackLevel);
    Screen* ReplaceScreenAtStackLevel(Screen* screen, int32_t stackLevel);
    // ReplaceScreenAtStackLevel(..., 0): the new screen is the only one left.
    Screen* ReplaceAllScreens(std::string_view screenDir);
    Screen* ReplaceAllScreens(Screen* screen);
    // Removes the top screen and returns the new top (null when none is left). On an empty
    // stack it does nothing and logs an error.
    Screen* PopScreen();

    // The last step of every change: hides or keeps the previous screen, shows the new one,
    // and destroys the screens that left the stack.
    void DoScreenSwap(Screen* prevScreen, Screen* newScreen, bool disablePreviousScreen);

protected:
    void Init() override {}

private:
    Screen* MakeCopy(Screen* model);
    Screen* PopTop();

    Engine::Ref<Engine::GameObject> m_canvas;
    Engine::Ref<Engine::CanvasScaler> m_canvasScaler;
    std::vector<Engine::Ref<Screen>> m_screenStack;
    std::vector<Engine::Ref<Screen>> m_screensToDestory;
    bool m_warnedNoCanvas = false;
};

} // namespace MWUserInterface
