/*
 * Gives both close gestures the same overridable default: popping the manager's top screen,
 * whichever screen received the gesture.
 */
#include "framework/core/UI/Screen.h"

#include "framework/core/UI/ScreenManager.h"

namespace MWUserInterface
{

void Screen::OnBackPressed()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PopScreen();
}

void Screen::OnBlackClicked()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PopScreen();
}

} // namespace MWUserInterface
