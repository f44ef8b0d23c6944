#include "game/GameComponents.h"

#include "game/Analytics/GameAnalyticsComponents.h"
#include "game/Cameras/CameraHandler.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameOverScreen.h"
#include "game/Flow/GameScreen.h"
#include "game/Flow/LevelCompleteScreen.h"
#include "game/Flow/LevelSelectScreen.h"
#include "game/Flow/StartScreen.h"
#include "platform/assets/ComponentRegistry.h"

void RegisterGameComponents()
{
    using Engine::ComponentRegistry;
    ComponentRegistry::RegisterSingle<GameManager>("GameManager");
    ComponentRegistry::RegisterSingle<StartScreen>("StartScreen");
    ComponentRegistry::RegisterSingle<GameScreen>("GameScreen");
    ComponentRegistry::RegisterSingle<LevelCompleteScreen>("LevelCompleteScreen");
    ComponentRegistry::RegisterSingle<GameOverScreen>("GameOverScreen");
    ComponentRegistry::RegisterSingle<LevelSelectScreen>("LevelSelectScreen");
    ComponentRegistry::RegisterSingle<CameraHandler>("CameraHandler");
    RegisterGameAnalyticsComponents();
}
