/*
 * Turns a screen ID into a template path and hands it to the ScreenManager stack, which does the
 * showing. Pushing and replacing both pass IsShowable first, so NONE and stray IDs do not reach
 * the stack. Without a stack they return null, and a pop does nothing.
 */
#include "game/Flow/GameScreenManager.h"

#include "framework/core/UI/ScreenManager.h"
#include "platform/core/Log.h"

#include <string>

std::string_view GameScreenManager::GetScreenDir(ScreenID screen)
{
    // A negative ID wraps to a huge size_t, so the single upper check catches it too: -1 falls
    // back to entry 0, "NONE".
    const auto index = static_cast<size_t>(screen);
    return index < SCREEN_COUNT ? ScreenDir[index] : ScreenDir[0];
}

bool GameScreenManager::IsShowable(ScreenID screen)
{
    const auto index = static_cast<int32_t>(screen);
    // Compared as signed, with 0 shut out as NONE: 1 to 6 pass, while -1, 0 and 7 are logged.
    if (index > 0 && index < static_cast<int32_t>(SCREEN_COUNT))
        return true;
    Engine::Log::Error("GameScreenManager: screen " + std::to_string(index) + " names no screen template");
    return false;
}

MWUserInterface::Screen* GameScreenManager::PushScreen(ScreenID screen, bool pushBehind)
{
    if (!IsShowable(screen))
        return nullptr;
    MWUserInterface::ScreenManager* stack = MWUserInterface::ScreenManager::Instance();
    return stack ? stack->PushScreen(GetScreenDir(screen), pushBehind, true) : nullptr;
}

MWUserInterface::Screen* GameScreenManager::ReplaceScreen(ScreenID screen, bool pushBehind)
{
    if (!IsShowable(screen))
        return nullptr;
    MWUserInterface::ScreenManager* stack = MWUserInterface::ScreenManager::Instance();
    return stack ? stack->ReplaceScreen(GetScreenDir(screen), pushBehind) : nullptr;
}

void GameScreenManager::PopScreen()
{
    if (MWUserInterface::ScreenManager* stack = MWUserInterface::ScreenManager::Instance())
        stack->PopScreen();
}
