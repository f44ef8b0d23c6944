#pragma once
// The stage's tank. It waits until the squad is big enough and a soldier touches it; then every
// soldier of the squad jumps in, one every m_playersJumpInterval seconds, and it is driven for
// m_tankAliveTime seconds: the joystick moves it, it crushes the enemies it runs into, its turret
// turns to the weapon's target and the weapon fires shells. Enemies go for the tank while it is
// driven and cannot hurt it. When the time is up it explodes: as many soldiers as went in come
// back out, the part bodies fly apart, its target object is destroyed, and it is never filled
// again.
//
//   waiting --touch, squad big enough--> filling --last jump--> driven --time up--> exploded
//
// Two gauges: the fill value (_FillAmount) on its paint materials with the "n/N" counter, and
// the bar that empties while it is driven.
//
// The authored requirement and jump interval are checked when the tank is created: a
// requirement below 1 would divide the fill value by zero, and a jump interval of a second or
// more would leave the squad empty (every soldier inside, the tank not yet driven) long enough
// for the stage to end. Both are logged as errors and set to usable values. From the first touch
// that starts the filling until the tank is driven, the game manager counts the squad as there.

#include "game/Squad/IEnemyTarget.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class Text;
class Transform;
class UiImage;
} // namespace Engine

class Player;
class TankCrusher;
class TankMovement;
class WeaponController;

class Tank : public Engine::Behaviour, public IEnemyTarget
{
public:
    static constexpr const char* FILL_AMOUNT = "_FillAmount";
    static constexpr const char* SHADER_PATH = "Shader Graphs/PaintShader";
    // The camera shake of the explosion.
    static constexpr float EXPLOSION_SHAKE = 10.0f;
    // Used in place of a jump interval that is not below a second (or not a number).
    static constexpr float DEFAULT_JUMP_INTERVAL = 0.1f;
    static constexpr float DEFAULT_ALIVE_TIME = 5.0f;

    void Reflect(Engine::Fields& fields) override;

    // IEnemyTarget: enemies walk to the target object; the tank cannot be hurt.
    Engine::Transform* GetTarget() override;
    void SufferDamage(int32_t damage) override;
    // Destroys the target object: enemies lose the tank and search again.
    void Die() override;

    // A soldier touched the tank: starts the filling once the squad is big enough.
    void FillTank();
    void ActivateTank();
    void DeactivateTank();
    void ExplodeTank();
    void StartTankTimer();
    // _FillAmount = playersInTank / m_playersRequired on every paint material under the tank.
    void SetTankFillAmount(int32_t playersInTank);
    // "n/N", n clamped to [0, N].
    void SetPlayerRequiredText(int32_t value);
    // The bar's fill fraction.
    void SetFillAmount(float value);
    // Turns the turret towards the horizontal direction to the target, by 12 x the frame time.
    void RotateToTarget(Engine::Transform* target);

    int32_t PlayersInTank() const { return m_playersInTank; }
    int32_t PlayersRequired() const { return m_playersRequired; }
    float PlayersJumpInterval() const { return m_playersJumpInterval; }
    float TankAliveTime() const { return m_tankAliveTime; }
    bool IsFilled() const { return m_isFilled; }
    bool IsExploded() const { return m_isExploded; }
    // True while the driving timer runs.
    bool IsDriven() const;
    Engine::Transform* TankTop() const;
    WeaponController* Weapon() const;
    TankMovement* Movement() const;
    TankCrusher* Crusher() const;
    const std::vector<Engine::Ref<Engine::Rigidbody>>& Rigidbodies() const { return m_rigidbodies; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    Engine::Routine TankFillRoutine();
    Engine::Routine TankTimerRoutine();
    void CollectParts();
    void ValidateData();
    void SpawnPlayers();
    void ThrowParts();
    void ShowObject(const Engine::Ref<Engine::GameObject>& object, bool show);
    std::string Describe(const char* field) const;

    // Authored
    Engine::Ref<Engine::Transform> m_tankTop;
    Engine::AssetRef<Player> m_playerPrefab;
    Engine::Ref<Engine::GameObject> m_target;
    Engine::Ref<Engine::GameObject> m_tankBarObject;
    Engine::Ref<Engine::GameObject> m_tankPlayerRequiredObject;
    Engine::Ref<Engine::Text> m_playersRequiredText;
    Engine::Ref<Engine::UiImage> m_fillImage;
    std::vector<Engine::Ref<Engine::MeshRenderer>> m_fillRenderers; // run time: all under the tank
    std::vector<Engine::Ref<Engine::Rigidbody>> m_rigidbodies;
    float m_tankAliveTime = DEFAULT_ALIVE_TIME;
    int32_t m_playersRequired = 1;
    float m_playersJumpInterval = DEFAULT_JUMP_INTERVAL;
    Engine::Ref<Engine::ParticleSystem> m_tankDeathExplosion;
    float m_explosionForce = 30.0f;
    float m_explostionRadius = 5.0f;
    float m_upwardModifier = 5.0f;
    int32_t m_playersInTank = 0;

    // Run time
    Engine::Ref<WeaponController> m_weaponController;
    Engine::Ref<TankMovement> m_tankMovement;
    Engine::Ref<TankCrusher> m_tankCrusher;
    bool m_isFilled = false;
    Engine::RoutineHandle m_tankFillCR;
    Engine::RoutineHandle m_tankTimerCR;
    float m_tankTopRotationSpeed = 12.0f;
    bool m_timerStarted = false;
    bool m_timerRunning = false;
    bool m_isExploded = false;
    // The paint material slots of m_fillRenderers, found once at creation.
    struct FillSlot
    {
        Engine::Ref<Engine::MeshRenderer> renderer;
        size_t slot = 0;
    };
    std::vector<FillSlot> m_fillSlots;
};
