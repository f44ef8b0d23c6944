#pragma once
// The screen shown while a stage waits to be played; its button starts play.

#include "framework/core/UI/Screen.h"

namespace Engine
{
class Button;
}

class StartScreen : public MWUserInterface::Screen
{
public:
    // Bound to the start button.
    void StartGame();

protected:
    // The first button under the screen starts the game while the screen is shown.
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Button> m_startButton;
};
