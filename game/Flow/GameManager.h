#pragma once
// The spine of the game, a singleton of the main scene. It drives the life of one stage at a
// time:
//
//   waiting to start  (start screen, stage loading or loaded)   StartGame -> playing
//   playing           (play screen)                             Win -> ending, GameOver -> failed
//   ending            (4 s of scaled time)                      StageComplete ->
//   stage complete    (level-complete screen)                   Restart -> waiting to start
//   failed            (game-over screen; the stage stays)       StartGame -> playing
//
// and it is the registry through which the units find each other: the squad, the living
// enemies, the leader point, the driven tank and the follow camera.
//
// Each step is taken once per stage: StartGame only once the stage has loaded (placed enemies
// start on GameStarted, so they must exist by then) and once per play; Win only during play,
// and once; Restart only once per completed stage. Restart clears the stage-end latch so that
// the next stage can end too. A game over ends play without ending the stage, so the start
// button plays the same stage again. A refused StartGame, GameOver or Restart logs a warning
// that says why. The progress is saved as soon as a stage completes.

#include "framework/core/Utils/MonoSingleton.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class CameraTargetGroup;
class Transform;
} // namespace Engine

class CameraHandler;
class Enemy;
class FlockLeader;
class Player;
class Tank;

class GameManager : public MWCore::Utils::MonoSingleton<GameManager>
{
public:
    static constexpr float STAGE_END_DELAY_SECONDS = 4.0f;

    void Reflect(Engine::Fields& fields) override;

    // ---- Stage flow ---------------------------------------------------------------------------
    void StartGame();
    // The squad is gone: the stage ends STAGE_END_DELAY_SECONDS of scaled time later.
    void Win();
    void StageComplete();
    // Ends play (only during play, and not once the stage is ending).
    void GameOver();
    void Restart();
    void OnStageUnloaded();
    void OnStageLoaded();
    // Makes the loaded scene at that position of the current level's first stage the active one.
    void AssignActiveScene(int32_t activeLevelIndex);

    bool IsStageLoaded() const { return m_stageLoaded; }
    bool IsPlaying() const { return m_gameStarted && !m_gameOver; }
    bool IsStageEnding() const { return m_gameOver && !m_stageCompleted; }
    bool IsStageComplete() const { return m_stageCompleted; }

    // ---- Registry -----------------------------------------------------------------------------
    void RegisterEnemyToList(Enemy* enemy);
    void RemoveEnemyFromList(Enemy* enemy);
    void RegisterActivePlayerToList(Player* player);
    void RemoveActivePlayerFromList(Player* player);
    // Points the follow camera at the first soldier, unless the tank has it.
    void ActivePlayerCamera();
    void ActivateTankCam(Engine::Transform* tank);
    void DeactivateTankCam();
    void RegisterCam(CameraHandler* cameraHandler);
    void RegisterCMTargetGroup(Engine::CameraTargetGroup* targetGroup);

    // In registration order; units destroyed without leaving are dropped first.
    const std::vector<Engine::Ref<Player>>& ActivePlayers();
    const std::vector<Engine::Ref<Enemy>>& Enemies();
    bool IsTankActive() const { return m_isTankActive; }
    // The tank the squad is jumping into: until it is driven, the squad counts as still there.
    void BeginTankFill(::Tank* tank);
    bool IsTankFilling() const;
    Engine::CameraTargetGroup* CameraTargetGroup() const;

    Engine::Ref<FlockLeader> PointToFollow;
    bool IsMoving = false;
    Engine::Ref<CameraHandler> FollowCamera;
    Engine::Ref<::Tank> Tank;

protected:
    void Init() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadCurrentStage();
    // Why StartGame cannot start play now, or null when it can.
    const char* StartGameRefusal() const;

    Engine::Ref<Engine::GameObject> m_canvas;
    std::vector<Engine::Ref<Player>> m_activePlayers;
    std::vector<Engine::Ref<Enemy>> m_enemies;
    Engine::Ref<Engine::CameraTargetGroup> m_cameraTargetGroup;
    bool m_isTankActive = false;
    bool m_gameOver = false; // the stage-end latch, set by Win
    // The tank being filled; reads null once that tank is gone.
    Engine::Ref<::Tank> m_fillingTank;

    bool m_stageLoaded = false;
    bool m_gameStarted = false;
    bool m_stageCompleted = false;
    Engine::RoutineHandle m_stageEndRoutine;
};
