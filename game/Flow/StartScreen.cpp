/*
 * Forwards the start screen's buttons: StartGame goes to GameManager, if there is one, and the two
 * openers push another screen over this one.
 */
#include "game/Flow/StartScreen.h"

#include "game/Flow/GameManager.h"
#include "game/Flow/GameScreenManager.h"

void StartScreen::StartGame()
{
    if (GameManager* manager = GameManager::Instance())
        manager->StartGame();
}

void StartScreen::OpenLevelSelect()
{
    GameScreenManager::PushScreen(GameScreenManager::ScreenID::LEVEL_SELECT, false);
}

void StartScreen::OpenColours()
{
    GameScreenManager::PushScreen(GameScreenManager::ScreenID::COLOURS, false);
}
