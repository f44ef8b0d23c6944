#include "framework/gameplay/GameplayComponents.h"

#include "framework/core/PopUps/PopUpBase.h"
#include "framework/gameplay/Economy/LocalBank.h"
#include "framework/gameplay/Economy/VideoEarningsButtons.h"
#include "framework/gameplay/Levels/LevelDataLocal.h"
#include "framework/gameplay/Levels/LevelManager.h"
#include "framework/gameplay/Levels/LevelOrderManager.h"
#include "framework/gameplay/Levels/MultiSceneListData.h"
#include "framework/gameplay/Levels/SimpleSceneListData.h"
#include "framework/gameplay/PopUps/PopUpFullScreenFade.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "platform/assets/ComponentRegistry.h"

namespace MWGameplay
{

void RegisterGameplayComponents()
{
    using Engine::ComponentRegistry;
    ComponentRegistry::RegisterSingle<LevelOrderManager>("LevelOrderManager");
    ComponentRegistry::RegisterSingle<LevelDataLocal>("LevelDataLocal");
    ComponentRegistry::RegisterSingle<LevelManager>("LevelManager");
    ComponentRegistry::RegisterSingle<SceneHandler>("SceneHandler");
    ComponentRegistry::RegisterSingle<LocalBank>("LocalBank");
    ComponentRegistry::Register<VideoEarningsButtons>("VideoEarningsButtons");
    ComponentRegistry::RegisterMethod<VideoEarningsButtons>("OnCollectPressed",
                                                            &VideoEarningsButtons::OnCollectPressed);
    ComponentRegistry::RegisterMethod<VideoEarningsButtons>("OnDoublePressed",
                                                            &VideoEarningsButtons::OnDoublePressed);
    ComponentRegistry::RegisterMethod<VideoEarningsButtons>("OnTriplePressed",
                                                            &VideoEarningsButtons::OnTriplePressed);
    ComponentRegistry::RegisterSettings<SimpleSceneListData>("SimpleSceneListData");
    ComponentRegistry::RegisterSettings<MultiSceneListData>("MultiSceneListData");
    ComponentRegistry::RegisterSingle<PopUpFullScreenFade>("PopUpFullScreenFade");
    ComponentRegistry::RegisterBase<PopUpFullScreenFade, MWCore::UI::PopUpBase>();
}

} // namespace MWGameplay
