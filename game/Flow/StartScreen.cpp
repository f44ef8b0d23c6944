#include "game/Flow/StartScreen.h"

#include "game/Flow/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

void StartScreen::StartGame()
{
    if (GameManager* manager = GameManager::Instance())
        manager->StartGame();
}

void StartScreen::OnEnable()
{
    Screen::OnEnable();
    m_startButton =
        GetGameObject()->GetComponentInChildren<Engine::Button>(true); // children wake after the root
    if (Engine::Button* button = m_startButton.Get())
        button->onClick.Subscribe(this, &StartScreen::StartGame);
}

void StartScreen::OnDisable()
{
    if (Engine::Button* button = m_startButton.Get())
        button->onClick.Unsubscribe(this, &StartScreen::StartGame);
    m_startButton.Reset();
    Screen::OnDisable();
}
