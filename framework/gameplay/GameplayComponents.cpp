#include "framework/gameplay/GameplayComponents.h"

#include "framework/core/PopUps/PopUpBase.h"
#include "framework/gameplay/Animation/AnimatorHelper.h"
#include "framework/gameplay/Cameras/CameraDebugPageCreator.h"
#include "framework/gameplay/Cameras/CameraManager.h"
#include "framework/gameplay/Cameras/GameCamera.h"
#include "framework/gameplay/Components/Billboard.h"
#include "framework/gameplay/Components/LookTowardsCamera.h"
#include "framework/gameplay/Components/MatchBoxCollider.h"
#include "framework/gameplay/Components/ModelSwapper.h"
#include "framework/gameplay/Economy/CoinWidget.h"
#include "framework/gameplay/Economy/LocalBank.h"
#include "framework/gameplay/Economy/VaultBank.h"
#include "framework/gameplay/Economy/VideoEarningsButtons.h"
#include "framework/gameplay/Flocking/FlockAgent.h"
#include "framework/gameplay/Flocking/FlockLead.h"
#include "framework/gameplay/Input/DragControl.h"
#include "framework/gameplay/Input/HideCursor.h"
#include "framework/gameplay/Input/JoystickWidget.h"
#include "framework/gameplay/Input/MWDragControl.h"
#include "framework/gameplay/Input/MWOffsetControl.h"
#include "framework/gameplay/Input/MWVirtualJoystick.h"
#include "framework/gameplay/Input/OffsetControl.h"
#include "framework/gameplay/Input/SwipeDetector.h"
#include "framework/gameplay/Input/TouchArea.h"
#include "framework/gameplay/Input/TouchCounterRecorder.h"
#include "framework/gameplay/Input/VirtualJoystick.h"
#include "framework/gameplay/Levels/LevelDataLocal.h"
#include "framework/gameplay/Levels/LevelManager.h"
#include "framework/gameplay/Levels/LevelOrderManager.h"
#include "framework/gameplay/Levels/LevelStageOverrider.h"
#include "framework/gameplay/Levels/MultiSceneListData.h"
#include "framework/gameplay/Levels/SimpleSceneListData.h"
#include "framework/gameplay/Levels/StageDifficultyData.h"
#include "framework/gameplay/Motion/Pattern.h"
#include "framework/gameplay/Motion/PatternDrawer.h"
#include "framework/gameplay/Motion/PatternMovement.h"
#include "framework/gameplay/Motion/Spline.h"
#include "framework/gameplay/Motion/SplineDrawer.h"
#include "framework/gameplay/Motion/SplinePlacer.h"
#include "framework/gameplay/Pools/PoolElement.h"
#include "framework/gameplay/PopUps/PopUpFullScreenFade.h"
#include "framework/gameplay/Scenes/Chunk.h"
#include "framework/gameplay/Scenes/ProjectSceneRoot.h"
#include "framework/gameplay/Scenes/ScenarioManager.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "framework/gameplay/Scenes/SceneRoot.h"
#include "framework/gameplay/Scenes/SceneRootHierarchy.h"
#include "platform/assets/ComponentRegistry.h"

namespace MWGameplay
{

void RegisterGameplayComponents()
{
    using Engine::ComponentRegistry;
    ComponentRegistry::RegisterSingle<AnimatorHelper>("AnimatorHelper");
    ComponentRegistry::RegisterSingle<CameraManager>("CameraManager");
    ComponentRegistry::RegisterSingle<GameCamera>("GameCamera");
    ComponentRegistry::RegisterSingle<CameraDebugPageCreator>("CameraDebugPageCreator");
    ComponentRegistry::RegisterSingle<LevelOrderManager>("LevelOrderManager");
    ComponentRegistry::RegisterSingle<LevelDataLocal>("LevelDataLocal");
    ComponentRegistry::RegisterSingle<LevelManager>("LevelManager");
    ComponentRegistry::RegisterSingle<SceneHandler>("SceneHandler");
    ComponentRegistry::Register<SceneRoot>("SceneRoot");
    ComponentRegistry::Register<SceneRootHierarchy>("SceneRootHierarchy");
    ComponentRegistry::Register<ProjectSceneRoot>("ProjectSceneRoot");
    ComponentRegistry::Register<MWGameplayDeprecated::Chunk>("Chunk");
    ComponentRegistry::RegisterSingle<MWGameplayDeprecated::ScenarioManager>("ScenarioManager");
    ComponentRegistry::Register<LevelStageOverrider>("LevelStageOverrider");
    ComponentRegistry::RegisterSingle<LocalBank>("LocalBank");
    ComponentRegistry::RegisterSingle<VaultBank>("VaultBank");
    ComponentRegistry::Register<CoinWidget>("CoinWidget");
    ComponentRegistry::Register<VideoEarningsButtons>("VideoEarningsButtons");
    ComponentRegistry::RegisterMethod<VideoEarningsButtons>("OnCollectPressed",
                                                            &VideoEarningsButtons::OnCollectPressed);
    ComponentRegistry::RegisterMethod<VideoEarningsButtons>("OnDoublePressed",
                                                            &VideoEarningsButtons::OnDoublePressed);
    ComponentRegistry::RegisterMethod<VideoEarningsButtons>("OnTriplePressed",
                                                            &VideoEarningsButtons::OnTriplePressed);
    ComponentRegistry::RegisterSettings<SimpleSceneListData>("SimpleSceneListData");
    ComponentRegistry::RegisterSettings<MultiSceneListData>("MultiSceneListData");
    ComponentRegistry::RegisterSettings<StageDifficultyData>("StageDifficultyData");
    ComponentRegistry::RegisterSingle<PopUpFullScreenFade>("PopUpFullScreenFade");
    ComponentRegistry::RegisterSingle<PoolElement>("PoolElement");
    ComponentRegistry::RegisterBase<PopUpFullScreenFade, MWCore::UI::PopUpBase>();
    ComponentRegistry::Register<TouchArea>("TouchArea");
    ComponentRegistry::Register<MWVirtualJoystick>("MWVirtualJoystick");
    ComponentRegistry::Register<MWDragControl>("MWDragControl");
    ComponentRegistry::Register<MWOffsetControl>("MWOffsetControl");
    ComponentRegistry::Register<JoystickWidget>("JoystickWidget");
    ComponentRegistry::Register<VirtualJoystick>("VirtualJoystick");
    ComponentRegistry::Register<DragControl>("DragControl");
    ComponentRegistry::Register<OffsetControl>("OffsetControl");
    ComponentRegistry::Register<SwipeDetector>("SwipeDetector");
    ComponentRegistry::Register<HideCursor>("HideCursor");
    ComponentRegistry::Register<TouchCounterRecorder>("TouchCounterRecorder");
    ComponentRegistry::Register<Billboard>("Billboard");
    ComponentRegistry::Register<LookTowardsCamera>("LookTowardsCamera");
    ComponentRegistry::Register<MatchBoxCollider>("MatchBoxCollider");
    ComponentRegistry::Register<ModelSwapper>("ModelSwapper");
    ComponentRegistry::RegisterMethod<ModelSwapper>("RefreshModel", &ModelSwapper::RefreshModel);
    ComponentRegistry::RegisterSingle<FlockLead>("FlockLead");
    ComponentRegistry::RegisterSingle<FlockAgent>("FlockAgent");
    ComponentRegistry::Register<Spline>("Spline");
    ComponentRegistry::Register<SplineDrawer>("SplineDrawer");
    ComponentRegistry::Register<SplinePlacer>("SplinePlacer");
    ComponentRegistry::Register<PatternMovement>("PatternMovement");
    ComponentRegistry::RegisterSingle<Pattern>("Pattern");
    ComponentRegistry::RegisterSingle<PatternDrawer>("PatternDrawer");
}

} // namespace MWGameplay
