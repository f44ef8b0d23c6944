/*
 * Checks that screen ids lead to the right template paths and that each listed template loads as a
 * screen. An id without a template gives the path "NONE". Trying to show such an id returns null
 * and leaves the current screen on top.
 */
#include "support/TestWorld.h"

#include "framework/core/UI/ScreenManager.h"
#include "game/Flow/GameScreenManager.h"
#include "game/GameComponents.h"
#include "platform/assets/AssetDatabase.h"

namespace
{
using ScreenID = GameScreenManager::ScreenID;
using GameScreenManagerTest = Squad::Testing::TestWorld;

TEST_F(GameScreenManagerTest, EveryScreenIdNamesItsTemplateAndNoneShowsNothing)
{
    // The loop below loads real templates, so the component types and the asset root have to be in
    // place first.
    RegisterAllComponents();
    Engine::AssetDatabase::SetDefaultRoot();
    const std::pair<ScreenID, const char*> screens[] = {
        {ScreenID::START_SCREEN, "Prefabs/Screens/Screen-StartScreen"},
        {ScreenID::GAME_SCREEN, "Prefabs/Screens/Screen-GameScreen"},
        {ScreenID::LEVEL_COMPLETE, "Prefabs/Screens/Screen-LevelComplete"},
        {ScreenID::GAME_OVER, "Prefabs/Screens/Screen-GameOver"},
        {ScreenID::LEVEL_SELECT, "Prefabs/Screens/Screen-LevelSelect"},
        {ScreenID::COLOURS, "Prefabs/Screens/Screen-Colours"},
    };
    for (const auto& [id, path] : screens)
    {
        EXPECT_EQ(GameScreenManager::GetScreenDir(id), path);
        EXPECT_NE(GameScreenManager::ReplaceScreen(id, false), nullptr) << path << " loads as a screen";
    }
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);

    EXPECT_EQ(GameScreenManager::GetScreenDir(ScreenID::NONE), "NONE");
    EXPECT_EQ(GameScreenManager::GetScreenDir(static_cast<ScreenID>(9)), "NONE");
    // Kept so that the two refused calls can be shown to leave the same screen on top.
    MWUserInterface::Screen* top = MWUserInterface::ScreenManager::Instance()->GetCurrentScreen();
    EXPECT_EQ(GameScreenManager::PushScreen(ScreenID::NONE, false), nullptr);
    EXPECT_EQ(GameScreenManager::ReplaceScreen(static_cast<ScreenID>(-1), false), nullptr);
    EXPECT_EQ(MWUserInterface::ScreenManager::Instance()->GetCurrentScreen(), top);
    // The count was 0 after the loop, so both errors come from the calls made since then.
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 2u);
}
} // namespace
