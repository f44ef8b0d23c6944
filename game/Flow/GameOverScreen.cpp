/*
 * Leaves a failed stage by replacing its screen with the start screen.
 */
#include "game/Flow/GameOverScreen.h"

#include "game/Flow/GameScreenManager.h"

void GameOverScreen::ResetGame()
{
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false);
}
