#pragma once
// The flow's full-screen pages by ID: maps a ScreenID to its template path and forwards to the
// screen stack.

#include "framework/core/UI/Screen.h"

#include <array>
#include <cstdint>
#include <string_view>

class GameScreenManager
{
public:
    enum class ScreenID : int32_t
    {
        NONE = 0,
        START_SCREEN = 1,
        GAME_SCREEN = 2,
        LEVEL_COMPLETE = 3,
        GAME_OVER = 4,
        LEVEL_SELECT = 5,
        COLOURS = 6,
    };

    static constexpr size_t SCREEN_COUNT = 7;
    // Template paths, indexed by ScreenID. NONE names no template.
    static constexpr std::array<std::string_view, SCREEN_COUNT> ScreenDir = {
        "NONE",
        "Prefabs/Screens/Screen-StartScreen",
        "Prefabs/Screens/Screen-GameScreen",
        "Prefabs/Screens/Screen-LevelComplete",
        "Prefabs/Screens/Screen-GameOver",
        "Prefabs/Screens/Screen-LevelSelect",
        "Prefabs/Screens/Screen-Colours",
    };

    GameScreenManager() = delete;

    // Pushes over the current screen, hiding it. NONE or an ID outside the table shows
    // nothing and logs an error; so does a template that cannot be loaded. Returns the screen.
    static MWUserInterface::Screen* PushScreen(ScreenID screen, bool pushBehind);
    // Replaces the current screen.
    static MWUserInterface::Screen* ReplaceScreen(ScreenID screen, bool pushBehind);
    static void PopScreen();
    // The template path; "NONE" for NONE and for an ID outside the table.
    static std::string_view GetScreenDir(ScreenID screen);

private:
    static bool IsShowable(ScreenID screen);
};
