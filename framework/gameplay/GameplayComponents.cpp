/*
 * Ties gameplay types, and some of their methods, to text names in Engine::ComponentRegistry.
 * RegisterGameplayComponents is the entry point: it registers many types itself and leaves the
 * others to two helpers private to this code and to three functions for debug drawing, capture and
 * upgrades. Types are passed as template arguments and methods as member pointers, which is why
 * the headers that define them are included. In the lists below a type is registered before its
 * methods and before its base, and no state is kept outside the registry.
 */
#include "framework/gameplay/GameplayComponents.h"

#include "framework/core/PopUps/PopUpBase.h"
#include "framework/gameplay/Animation/AnimatorHelper.h"
#include "framework/gameplay/Behaviours/EventPropagator.h"
#include "framework/gameplay/Behaviours/ExecuteOnCollision.h"
#include "framework/gameplay/Behaviours/ExecuteOnTrigger.h"
#include "framework/gameplay/Behaviours/ExecuteOnTrigger2D.h"
#include "framework/gameplay/Behaviours/GameSettings.h"
#include "framework/gameplay/Behaviours/HiddenOnPlay.h"
#include "framework/gameplay/Behaviours/KillMePlease.h"
#include "framework/gameplay/Behaviours/PrefabPainter.h"
#include "framework/gameplay/Behaviours/PrefabPaletteConfig.h"
#include "framework/gameplay/Behaviours/SharedSystems.h"
#include "framework/gameplay/Behaviours/SimplePaletteManager.h"
#include "framework/gameplay/Behaviours/TimeStopper.h"
#include "framework/gameplay/Behaviours/ToolTips.h"
#include "framework/gameplay/Cameras/CameraDebugPageCreator.h"
#include "framework/gameplay/Cameras/CameraManager.h"
#include "framework/gameplay/Cameras/GameCamera.h"
#include "framework/gameplay/Capture/CaptureComponents.h"
#include "framework/gameplay/Components/Billboard.h"
#include "framework/gameplay/Components/LookTowardsCamera.h"
#include "framework/gameplay/Components/MatchBoxCollider.h"
#include "framework/gameplay/Components/ModelSwapper.h"
#include "framework/gameplay/DebugDraw/DebugDrawComponents.h"
#include "framework/gameplay/Economy/CoinWidget.h"
#include "framework/gameplay/Economy/LocalBank.h"
#include "framework/gameplay/Economy/VaultBank.h"
#include "framework/gameplay/Economy/VideoEarningsButtons.h"
#include "framework/gameplay/Flocking/FlockAgent.h"
#include "framework/gameplay/Flocking/FlockLead.h"
#include "framework/gameplay/Ghosts/GhostManager.h"
#include "framework/gameplay/Ghosts/GhostPlayer.h"
#include "framework/gameplay/Indicators/OnScreenIndicators.h"
#include "framework/gameplay/Indicators/UIFollowWorldSpaceObject.h"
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
#include "framework/gameplay/Ranking/RankedPlayer.h"
#include "framework/gameplay/Ranking/RankingCell.h"
#include "framework/gameplay/Ranking/RankingManager.h"
#include "framework/gameplay/Ranking/RankingWidget.h"
#include "framework/gameplay/Ranking/RealTimeRankingWidget.h"
#include "framework/gameplay/Scenes/Chunk.h"
#include "framework/gameplay/Scenes/ProjectSceneRoot.h"
#include "framework/gameplay/Scenes/ScenarioManager.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "framework/gameplay/Scenes/SceneRoot.h"
#include "framework/gameplay/Scenes/SceneRootHierarchy.h"
#include "framework/gameplay/Tournaments/TournamentManagerBase.h"
#include "framework/gameplay/Upgrades/UpgradeComponents.h"
#include "framework/gameplay/Widgets/FadeWidget.h"
#include "framework/gameplay/Widgets/FakeSplashScreen.h"
#include "framework/gameplay/Widgets/FrameCounterWidget.h"
#include "framework/gameplay/Widgets/SoundToggleWidget.h"
#include "framework/gameplay/Widgets/TimerWidget.h"
#include "platform/assets/ComponentRegistry.h"

namespace MWGameplay
{

namespace
{
// The small authoring components designers put on scene objects, and their palettes.
void RegisterSceneBehaviours()
{
    using Engine::ComponentRegistry;
    // The compiler does not compare the string with the type. Renaming the class changes the
    // template argument only, so the registered name stays the same until the string is edited as
    // well.
    ComponentRegistry::Register<EventPropagator>("EventPropagator");
    // A method is registered by its own text name and a pointer to the member. Removing or
    // renaming the method breaks the build here, while a mistyped string still compiles, so the
    // string is the part to check by eye.
    ComponentRegistry::RegisterMethod<EventPropagator>("PropagateEvent", &EventPropagator::PropagateEvent);
    ComponentRegistry::Register<ExecuteOnCollision>("ExecuteOnCollision");
    ComponentRegistry::Register<ExecuteOnTrigger>("ExecuteOnTrigger");
    ComponentRegistry::Register<ExecuteOnTrigger2D>("ExecuteOnTrigger2D");
    // ExecuteOnCollision and ExecuteOnTrigger register just their types above; this component also
    // gives its handler a name, so a rename of the handler has to consider that string too.
    ComponentRegistry::RegisterMethod<ExecuteOnTrigger2D>("OnTriggerEnter2D",
                                                          &ExecuteOnTrigger2D::OnTriggerEnter2D);
    ComponentRegistry::RegisterSingle<KillMePlease>("KillMePlease");
    ComponentRegistry::RegisterSingle<HiddenOnPlay>("HiddenOnPlay");
    // This type goes through Register while its neighbours go through RegisterSingle. The call is
    // chosen type by type, so when lines are moved or copied, keep the call that belongs to the
    // type instead of matching the lines around it.
    ComponentRegistry::Register<TimeStopper>("TimeStopper");
    ComponentRegistry::RegisterSingle<SharedSystems>("SharedSystems");
    ComponentRegistry::RegisterSingle<ToolTips>("ToolTips");
    ComponentRegistry::RegisterSingle<SimplePaletteManager>("SimplePaletteManager");
    // A type of its own beside SimplePaletteManager: the manager is registered as a component,
    // this one through RegisterSettings, as are PrefabPaletteConfig and GameSettingsScriptable
    // below.
    ComponentRegistry::RegisterSettings<SimplePaletteScriptable>("SimplePaletteScriptable");
    ComponentRegistry::RegisterSettings<PrefabPaletteConfig>("PrefabPaletteConfig");
    ComponentRegistry::RegisterSingle<PrefabPainter>("PrefabPainter");
    ComponentRegistry::RegisterSettings<GameSettingsScriptable>("GameSettingsScriptable");
}

// The UI widgets and the world-to-screen indicators.
void RegisterWidgetsAndIndicators()
{
    using Engine::ComponentRegistry;
    ComponentRegistry::RegisterSingle<FadeWidget>("FadeWidget");
    // Hide is the one method of this widget that gets a name here. Any further method to be found
    // by name needs a line of its own, since registering the type does not mention its methods.
    ComponentRegistry::RegisterMethod<FadeWidget>("Hide", &FadeWidget::Hide);
    ComponentRegistry::Register<TimerWidget>("TimerWidget");
    // Five methods of the timer are named one by one. The type in angle brackets is what ties a
    // short name such as Reset to this widget.
    ComponentRegistry::RegisterMethod<TimerWidget>("StartTimer", &TimerWidget::StartTimer);
    ComponentRegistry::RegisterMethod<TimerWidget>("ResumeTimer", &TimerWidget::ResumeTimer);
    ComponentRegistry::RegisterMethod<TimerWidget>("PauseTimer", &TimerWidget::PauseTimer);
    ComponentRegistry::RegisterMethod<TimerWidget>("Reset", &TimerWidget::Reset);
    ComponentRegistry::RegisterMethod<TimerWidget>("AddTime", &TimerWidget::AddTime);
    ComponentRegistry::RegisterSingle<FrameCounterWidget>("FrameCounterWidget");
    ComponentRegistry::RegisterSingle<SoundToggleWidget>("SoundToggleWidget");
    // The spelling "Toogle" is the same in the string and in the method. Correcting only the
    // method would still need this pointer changed, and correcting the string would change the
    // registered name.
    ComponentRegistry::RegisterMethod<SoundToggleWidget>("OnMusicTooglePressed",
                                                         &SoundToggleWidget::OnMusicTooglePressed);
    ComponentRegistry::RegisterMethod<SoundToggleWidget>("UpdateVisuals", &SoundToggleWidget::UpdateVisuals);
    ComponentRegistry::RegisterSingle<FakeSplashScreen>("FakeSplashScreen");
    ComponentRegistry::RegisterMethod<FakeSplashScreen>("HandleLevelGeneratedEvent",
                                                        &FakeSplashScreen::HandleLevelGeneratedEvent);
    ComponentRegistry::RegisterSingle<OnScreenIndicators>("OnScreenIndicators");
    ComponentRegistry::RegisterMethod<OnScreenIndicators>("Show", &OnScreenIndicators::Show);
    // "Hide" is also registered for FadeWidget above, so a method name is unique only together
    // with its type.
    ComponentRegistry::RegisterMethod<OnScreenIndicators>("Hide", &OnScreenIndicators::Hide);
    ComponentRegistry::RegisterMethod<OnScreenIndicators>("ClearAllTargets",
                                                          &OnScreenIndicators::ClearAllTargets);
    ComponentRegistry::RegisterSingle<UIFollowWorldSpaceObject>("UIFollowWorldSpaceObject");
}
} // namespace

// Runs the whole list on each call, as it keeps no flag of having run. A new type of this
// namespace needs a line here or in one of the helpers, plus the include of its header; without
// the line the build still succeeds and the name is simply not registered by this code.
void RegisterGameplayComponents()
{
    using Engine::ComponentRegistry;
    // These two functions, like RegisterUpgradeComponents further down, register nothing visible
    // in this list, so look in them before adding a type that belongs to debug drawing or capture.
    RegisterDebugDrawComponents();
    RegisterCaptureComponents();
    ComponentRegistry::RegisterSingle<AnimatorHelper>("AnimatorHelper");
    ComponentRegistry::RegisterSingle<CameraManager>("CameraManager");
    ComponentRegistry::RegisterSingle<GameCamera>("GameCamera");
    ComponentRegistry::RegisterSingle<CameraDebugPageCreator>("CameraDebugPageCreator");
    ComponentRegistry::RegisterSingle<LevelOrderManager>("LevelOrderManager");
    ComponentRegistry::RegisterSingle<LevelDataLocal>("LevelDataLocal");
    ComponentRegistry::RegisterSingle<LevelManager>("LevelManager");
    ComponentRegistry::RegisterSingle<SceneHandler>("SceneHandler");
    ComponentRegistry::RegisterSingle<GhostManager>("GhostManager");
    ComponentRegistry::Register<GhostPlayer>("GhostPlayer");
    ComponentRegistry::Register<SceneRoot>("SceneRoot");
    ComponentRegistry::Register<SceneRootHierarchy>("SceneRootHierarchy");
    ComponentRegistry::Register<ProjectSceneRoot>("ProjectSceneRoot");
    // Chunk and ScenarioManager come from the MWGameplayDeprecated namespace but are registered
    // under their bare names. The namespace is not part of the name, so a class called Chunk in
    // another namespace would compete for the same string.
    ComponentRegistry::Register<MWGameplayDeprecated::Chunk>("Chunk");
    ComponentRegistry::RegisterSingle<MWGameplayDeprecated::ScenarioManager>("ScenarioManager");
    ComponentRegistry::Register<LevelStageOverrider>("LevelStageOverrider");
    ComponentRegistry::RegisterSingle<LocalBank>("LocalBank");
    ComponentRegistry::RegisterSingle<VaultBank>("VaultBank");
    ComponentRegistry::Register<CoinWidget>("CoinWidget");
    ComponentRegistry::Register<VideoEarningsButtons>("VideoEarningsButtons");
    // The three handlers are separate entries with the same shape; each string must be paired with
    // the pointer of the same name, because swapping two pointers of the same signature would
    // still compile.
    ComponentRegistry::RegisterMethod<VideoEarningsButtons>("OnCollectPressed",
                                                            &VideoEarningsButtons::OnCollectPressed);
    ComponentRegistry::RegisterMethod<VideoEarningsButtons>("OnDoublePressed",
                                                            &VideoEarningsButtons::OnDoublePressed);
    ComponentRegistry::RegisterMethod<VideoEarningsButtons>("OnTriplePressed",
                                                            &VideoEarningsButtons::OnTriplePressed);
    // The three list and difficulty types are data rather than components and so go through
    // RegisterSettings, like the palettes in RegisterSceneBehaviours.
    ComponentRegistry::RegisterSettings<SimpleSceneListData>("SimpleSceneListData");
    ComponentRegistry::RegisterSettings<MultiSceneListData>("MultiSceneListData");
    ComponentRegistry::RegisterSettings<StageDifficultyData>("StageDifficultyData");
    ComponentRegistry::RegisterSingle<PopUpFullScreenFade>("PopUpFullScreenFade");
    ComponentRegistry::RegisterSingle<PoolElement>("PoolElement");
    // Pairs the fade with MWCore::UI::PopUpBase, the derived type first and the base second. It
    // takes no strings, because the types alone identify the pair; it is also the reason
    // PopUpBase.h is included. The fade itself is registered two lines earlier.
    ComponentRegistry::RegisterBase<PopUpFullScreenFade, MWCore::UI::PopUpBase>();
    ComponentRegistry::Register<TouchArea>("TouchArea");
    // The joystick, drag and offset controls exist twice, with and without the MW prefix. They are
    // different classes under different names, so one cannot stand in for the other when a line is
    // edited.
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
    // The name makes the refresh reachable by text; the swapper's other methods, if needed that
    // way, have to be added beside it.
    ComponentRegistry::RegisterMethod<ModelSwapper>("RefreshModel", &ModelSwapper::RefreshModel);
    // Registration makes the two flock types known but links no agent to a lead: neither type
    // reflects that link, so SetFlockLead has to be called at run time.
    ComponentRegistry::RegisterSingle<FlockLead>("FlockLead");
    ComponentRegistry::RegisterSingle<FlockAgent>("FlockAgent");
    ComponentRegistry::Register<Spline>("Spline");
    ComponentRegistry::Register<SplineDrawer>("SplineDrawer");
    ComponentRegistry::Register<SplinePlacer>("SplinePlacer");
    ComponentRegistry::Register<PatternMovement>("PatternMovement");
    // Pattern and PatternDrawer use RegisterSingle, whereas PatternMovement and the spline types
    // above use Register.
    ComponentRegistry::RegisterSingle<Pattern>("Pattern");
    ComponentRegistry::RegisterSingle<PatternDrawer>("PatternDrawer");
    // The helpers run in the middle of the list, with the ranking and tournament types still to
    // come, so code placed after these calls cannot assume that everything is registered yet.
    RegisterSceneBehaviours();
    RegisterWidgetsAndIndicators();
    RegisterUpgradeComponents();
    ComponentRegistry::RegisterSingle<RankedPlayer>("RankedPlayer");
    ComponentRegistry::RegisterSingle<RankingManager>("RankingManager");
    ComponentRegistry::RegisterSingle<RankingCell>("RankingCell");
    ComponentRegistry::RegisterSingle<RankingWidget>("RankingWidget");
    ComponentRegistry::RegisterSingle<RealTimeRankingWidget>("RealTimeRankingWidget");
    // Registered under its own name in spite of the "Base" in it; no RegisterBase call here pairs
    // it with a derived type.
    ComponentRegistry::RegisterSingle<TournamentManagerBase>("TournamentManagerBase");
}

} // namespace MWGameplay
