/*
 * Loads whichever scene is active again by its name, or does nothing if that scene is not valid.
 */
#include "framework/gameplay/Capture/CPILevelCompleteScreen.h"

#include "platform/assets/SceneManager.h"

void CPILevelCompleteScreen::PressedContinue()
{
    const Engine::Scene active = Engine::SceneManager::GetActiveScene();
    if (active.IsValid())
        Engine::SceneManager::LoadScene(active.Name());
}
