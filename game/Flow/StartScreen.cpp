#include "game/Flow/StartScreen.h"

#include "game/Flow/GameManager.h"

void StartScreen::StartGame()
{
    if (GameManager* manager = GameManager::Instance())
        manager->StartGame();
}
