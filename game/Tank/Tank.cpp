/*
 * Runs the tank through one pass of its life, with boolean flags marking each stage. A trigger
 * touch leads to FillTank, which starts a routine that sends the squad in one by one and then
 * calls ActivateTank; that starts a second routine, the countdown, which ends in ExplodeTank.
 * ActivateTank and DeactivateTank switch movement, crusher, weapon and bar together, and the
 * latter also sets the resting state in Start. m_playersInTank links the two ends: filling counts
 * it up, and the explosion creates that many soldiers. The flags for filled, timer started and
 * exploded are not cleared here, so the stages do not repeat.
 */
#include "game/Tank/Tank.h"

#include "game/Enemies/Enemy.h"
#include "game/Flow/GameManager.h"
#include "game/Squad/Player.h"
#include "game/Tank/TankCrusher.h"
#include "game/Tank/TankMovement.h"
#include "game/Weapons/WeaponController.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace
{

// The soldier a collider belongs to: on the collider's object, above it, or on its body's object.
Player* PlayerOf(Engine::Collider* collider)
{
    // The parent search runs first; the body's object is tried only when that finds nothing, which
    // covers a collider whose soldier component sits on the object holding the rigidbody but not
    // above the collider.
    if (!collider)
        return nullptr;
    if (Player* player = collider->GetGameObject()->GetComponentInParent<Player>())
        return player;
    Engine::Rigidbody* body = collider->AttachedRigidbody();
    return body ? body->GetGameObject()->GetComponent<Player>() : nullptr;
}

// Below this squared length the direction to the target has no heading (straight above or below).
constexpr float MIN_SQR_HEADING = 1e-8f;

} // namespace

void Tank::Reflect(Engine::Fields& fields)
{
    // The movement, crusher, weapon and paint slots are not listed because CollectParts looks them
    // up at run time. m_playersInTank is listed, so its starting value may come from the authored
    // data.
    Behaviour::Reflect(fields);
    fields.Field("m_tankTop", m_tankTop);
    fields.Field("m_playerPrefab", m_playerPrefab);
    fields.Field("m_target", m_target);
    fields.Field("m_tankBarObject", m_tankBarObject);
    fields.Field("m_tankPlayerRequiredObject", m_tankPlayerRequiredObject);
    fields.Field("m_playersRequiredText", m_playersRequiredText);
    fields.Field("m_fillImage", m_fillImage);
    fields.Field("m_rigidbodies", m_rigidbodies);
    fields.Field("m_tankAliveTime", m_tankAliveTime);
    fields.Field("m_playersRequired", m_playersRequired);
    fields.Field("m_playersJumpInterval", m_playersJumpInterval);
    fields.Field("m_tankDeathExplosion", m_tankDeathExplosion);
    fields.Field("m_explosionForce", m_explosionForce);
    fields.Field("m_explostionRadius", m_explostionRadius);
    fields.Field("m_upwardModifier", m_upwardModifier);
    fields.Field("m_playersInTank", m_playersInTank);
    fields.Field("m_tankTopRotationSpeed", m_tankTopRotationSpeed);
}

// ---- Life ---------------------------------------------------------------------------------------

void Tank::Awake()
{
    ValidateData();
    CollectParts();
}

void Tank::Start()
{
    // The parts stay kinematic, so forces and gravity leave them in place until ThrowParts
    // releases them.
    for (const Engine::Ref<Engine::Rigidbody>& part : m_rigidbodies)
        if (Engine::Rigidbody* body = part.Get())
            body->SetIsKinematic(true);
    // Sets the resting state whatever was authored: fill at 0, movement, crusher and weapon off,
    // bar hidden. The counter object is left as it is.
    DeactivateTank();
    // The counter shows the real requirement from the start, whatever text was authored.
    SetPlayerRequiredText(m_playersInTank);
}

void Tank::Update()
{
    // The wreck's turret stays still. Before that, the turret follows the weapon's target whenever
    // that target is alive.
    if (m_isExploded)
        return;
    WeaponController* weapon = m_weaponController.Get();
    if (weapon && weapon->IsTargetAlive())
        if (Enemy* target = weapon->Target().Get())
            RotateToTarget(target->GetTransform());
}

void Tank::ValidateData()
{
    if (m_playersRequired < 1)
    {
        Engine::Log::Error(Describe("m_playersRequired") + " is " + std::to_string(m_playersRequired) +
                           "; it must be at least 1, using 1");
        m_playersRequired = 1;
    }
    // The test is written as a negated range so that NaN, which fails both comparisons, is
    // replaced too. 0 is accepted and 1 is not.
    if (!(m_playersJumpInterval >= 0.0f && m_playersJumpInterval < 1.0f))
    {
        Engine::Log::Error(
            Describe("m_playersJumpInterval") + " is " + std::to_string(m_playersJumpInterval) +
            " s; it must be at least 0 and below 1 s, using " + std::to_string(DEFAULT_JUMP_INTERVAL));
        m_playersJumpInterval = DEFAULT_JUMP_INTERVAL;
    }
    // The soldiers it brings back out come from this template as they stand in it.
    if (const Player* soldier = m_playerPrefab.Get();
        soldier && soldier->CurrentState() == GameEnums::PlayerState::HOSTAGE)
    {
        Engine::Log::Error(Describe("m_playerPrefab") + " is a hostage, not a soldier of the squad; refused");
        // With the reference emptied, SpawnPlayers takes its missing-template path: it logs the
        // loss and creates nobody.
        m_playerPrefab = {};
    }
    // Infinity would pass the first comparison but the countdown would never reach zero, hence the
    // isfinite test. NaN fails the first comparison.
    if (!(m_tankAliveTime > 0.0f && std::isfinite(m_tankAliveTime)))
    {
        Engine::Log::Error(Describe("m_tankAliveTime") + " is " + std::to_string(m_tankAliveTime) +
                           " s; it must be a positive number, using " + std::to_string(DEFAULT_ALIVE_TIME));
        m_tankAliveTime = DEFAULT_ALIVE_TIME;
    }
}

void Tank::CollectParts()
{
    Engine::GameObject* owner = GetGameObject();
    m_tankCrusher = owner->GetComponentInChildren<TankCrusher>(true);
    m_tankMovement = owner->GetComponent<TankMovement>();
    m_weaponController = owner->GetComponent<WeaponController>();
    if (WeaponController* weapon = m_weaponController.Get())
        weapon->SetIsTankWeapon(true);

    std::vector<Engine::MeshRenderer*> renderers;
    owner->GetComponentsInChildren<Engine::MeshRenderer>(renderers, true);
    // Both lists are rebuilt from nothing, so running this again would not enter a slot twice.
    m_fillRenderers.clear();
    m_fillSlots.clear();
    for (Engine::MeshRenderer* renderer : renderers)
    {
        m_fillRenderers.emplace_back(renderer);
        // Slots are recorded one by one because a renderer can mix paint with other materials;
        // only those whose shader name equals SHADER_PATH receive the fill value.
        for (size_t slot = 0; slot < renderer->MaterialCount(); ++slot)
        {
            const Engine::Material* shared = renderer->GetSharedMaterial(slot);
            if (shared && shared->ShaderName() == SHADER_PATH)
                m_fillSlots.push_back({Engine::Ref<Engine::MeshRenderer>(renderer), slot});
        }
    }
}

std::string Tank::Describe(const char* field) const
{
    return "Tank '" + GetGameObject()->Name() + "': " + field;
}

// ---- IEnemyTarget -------------------------------------------------------------------------------

Engine::Transform* Tank::GetTarget()
{
    Engine::GameObject* target = m_target.Get();
    return target ? target->GetTransform() : nullptr;
}

// Hits are ignored. Within this class the countdown is what brings the tank to its end.
void Tank::SufferDamage(int32_t) {}

void Tank::Die()
{
    if (Engine::GameObject* target = m_target.Get())
        Engine::Destroy(target);
    // GetTarget returns null from here on, and a second call finds nothing to destroy.
    m_target.Reset();
}

// ---- Filling ------------------------------------------------------------------------------------

void Tank::OnTriggerEnter(Engine::Collider* other)
{
    // Only a soldier: a hostage lying against the tank does not count.
    const Player* player = m_isFilled ? nullptr : PlayerOf(other);
    // The player is also null once filling has begun, which skips the lookup for later touches.
    if (player && player->CurrentState() != GameEnums::PlayerState::HOSTAGE &&
        player->CurrentState() != GameEnums::PlayerState::DEAD)
        FillTank();
}

void Tank::FillTank()
{
    // Repeated here because this method is public and can be reached without the trigger's own
    // check.
    if (m_isFilled)
        return;
    // Leaving here changes no state, so a squad of 3 facing a requirement of 5 can try again on a
    // later touch. The size is cast to a signed type to compare it with the signed requirement.
    GameManager* manager = GameManager::IfExists();
    if (!manager || static_cast<int64_t>(manager->ActivePlayers().size()) < m_playersRequired)
        return;
    // The flag is set and the manager told before the routine starts, so both already hold when
    // the first soldier goes in.
    m_isFilled = true;
    manager->BeginTankFill(this);
    if (m_tankFillCR.IsNull())
        m_tankFillCR = StartRoutine(TankFillRoutine());
}

Engine::Routine Tank::TankFillRoutine()
{
    // Soldiers who join after the filling began are not sent in.
    std::vector<Engine::Ref<Player>> squad;
    // This is a copy: the manager's own list may change during the waits below without disturbing
    // the loop.
    if (GameManager* manager = GameManager::IfExists())
        squad = manager->ActivePlayers();
    for (const Engine::Ref<Player>& member : squad)
    {
        // Killed since (or otherwise gone from the squad): skipped, not counted.
        Player* player = member.Get();
        if (!player || !player->IsRegistered())
            continue;
        // The count rises only for soldiers really sent in, and both gauges follow it at once.
        // SpawnPlayers later relies on the same count.
        player->GetInsideTank(GetTransform());
        ++m_playersInTank;
        SetPlayerRequiredText(m_playersInTank);
        SetTankFillAmount(m_playersInTank);
        // The wait follows the last soldier as well: six soldiers at 0.1 s put the activation
        // about 0.6 s after the first jump. Skipped members cost no time.
        co_await Engine::WaitSeconds(m_playersJumpInterval);
    }
    ActivateTank();
    if (GameManager* manager = GameManager::IfExists())
        manager->ActivateTankCam(GetTransform());
}

// ---- Driving ------------------------------------------------------------------------------------

void Tank::ActivateTank()
{
    // Registers this tank as the manager's current one; DeactivateTank takes the entry back.
    if (GameManager* manager = GameManager::IfExists())
        manager->Tank = this;
    if (TankMovement* movement = m_tankMovement.Get())
        movement->SetEnabled(true);
    if (TankCrusher* crusher = m_tankCrusher.Get())
        crusher->SetIsCrushing(true);
    if (WeaponController* weapon = m_weaponController.Get())
        weapon->Activate();
    StartTankTimer();
    ShowObject(m_tankBarObject, true);
    ShowObject(m_tankPlayerRequiredObject, false);
}

void Tank::DeactivateTank()
{
    SetTankFillAmount(0);
    // Only its own entry is cleared. Start also comes through here, and without the comparison a
    // tank being set up would unregister another one that is being driven.
    if (GameManager* manager = GameManager::IfExists(); manager && manager->Tank.Get() == this)
        manager->Tank.Reset();
    if (TankMovement* movement = m_tankMovement.Get())
        movement->SetEnabled(false);
    if (TankCrusher* crusher = m_tankCrusher.Get())
        crusher->SetIsCrushing(false);
    if (WeaponController* weapon = m_weaponController.Get())
        weapon->Deactivate();
    ShowObject(m_tankBarObject, false);
}

void Tank::StartTankTimer()
{
    // The flag is not reset when the countdown ends, so activating the tank again does not give it
    // more time.
    if (m_timerStarted)
        return;
    m_timerStarted = true;
    m_tankTimerCR = StartRoutine(TankTimerRoutine());
}

Engine::Routine Tank::TankTimerRoutine()
{
    m_timerRunning = true;
    // Time is taken off before the first wait, and the end is tested at the top of the next pass,
    // so the explosion comes one frame after the bar runs out. With 5 s and steps of 0.02 s that
    // is about 250 passes, then the explosion.
    float timeLeft = m_tankAliveTime;
    for (;;)
    {
        if (timeLeft <= 0.0f)
        {
            // Cleared first, so IsDriven is already false for whatever the explosion calls.
            m_timerRunning = false;
            ExplodeTank();
            co_return;
        }
        timeLeft -= Engine::Time::DeltaTime();
        SetFillAmount(timeLeft / m_tankAliveTime);
        co_await Engine::NextFrame();
    }
}

bool Tank::IsDriven() const
{
    // Both flags are needed: ExplodeTank can be called while the countdown is still running, and
    // the countdown does not stop for it. When it later expires, ExplodeTank returns at once.
    return m_timerRunning && !m_isExploded;
}

// ---- Explosion ----------------------------------------------------------------------------------

void Tank::ExplodeTank()
{
    if (m_isExploded)
        return;
    // Set before any other step, so a call that comes back here during the explosion does nothing.
    m_isExploded = true;
    if (GameManager* manager = GameManager::IfExists())
        manager->DeactivateTankCam();
    // The soldiers are created while the target object still exists; Die removes it as the last
    // step.
    SpawnPlayers();
    ThrowParts();
    if (Engine::ParticleSystem* explosion = m_tankDeathExplosion.Get())
        explosion->Play();
    if (WeaponController* weapon = m_weaponController.Get())
        weapon->ScreenShake(EXPLOSION_SHAKE);
    // Comes after the shake, which still needs the weapon, and also gives up the manager's entry
    // for this tank.
    DeactivateTank();
    Die();
}

void Tank::SpawnPlayers()
{
    Player* original = m_playerPrefab.Get();
    if (!original)
    {
        // An empty tank loses nobody, so the missing template is reported only when soldiers were
        // inside.
        if (m_playersInTank > 0)
            Engine::Log::Error(Describe("m_playerPrefab") + " is missing; " +
                               std::to_string(m_playersInTank) + " soldiers cannot come back out");
        return;
    }
    // They join the squad at their first update, which comes before any enemy's next search.
    const Engine::Vector3 position = GetTransform()->Position();
    // These are fresh copies of the template, all at the tank's position, not the soldiers who
    // went in. The count may exceed the requirement: 7 in with 5 required gives 7 out.
    for (int32_t i = 0; i < m_playersInTank; ++i)
        Engine::Instantiate(original->GetGameObject(), position, Engine::Quat::IDENTITY);
}

void Tank::ThrowParts()
{
    const Engine::Vector3 centre = GetTransform()->Position();
    for (const Engine::Ref<Engine::Rigidbody>& part : m_rigidbodies)
    {
        Engine::Rigidbody* body = part.Get();
        if (!body)
            continue;
        // Must precede the force, because a kinematic body does not react to forces.
        body->SetIsKinematic(false);
        // An impulse: the parts are thrown at once rather than pushed over one step.
        body->AddExplosionForce(m_explosionForce, centre, m_explostionRadius, m_upwardModifier,
                                Engine::ForceMode::IMPULSE);
    }
}

// ---- Gauges -------------------------------------------------------------------------------------

void Tank::SetTankFillAmount(int32_t playersInTank)
{
    // Over 1 when more soldiers went in than were required.
    const float fill = static_cast<float>(playersInTank) / static_cast<float>(std::max(m_playersRequired, 1));
    // With 5 required, 3 soldiers inside give 0.6 and 7 give 1.4. Renderers or materials that no
    // longer exist are skipped.
    for (const FillSlot& fillSlot : m_fillSlots)
        if (Engine::MeshRenderer* renderer = fillSlot.renderer.Get())
            if (Engine::Material* material = renderer->GetMaterial(fillSlot.slot))
                material->SetFloat(FILL_AMOUNT, fill);
}

void Tank::SetPlayerRequiredText(int32_t value)
{
    Engine::Text* text = m_playersRequiredText.Get();
    if (!text)
        return;
    // std::clamp needs its upper bound to be no less than 0, which ValidateData ensures by raising
    // the requirement to at least 1. With 5 required, 7 soldiers show as 5/5.
    const int32_t shown = std::clamp(value, 0, m_playersRequired);
    text->SetText(std::to_string(shown) + "/" + std::to_string(m_playersRequired));
}

void Tank::SetFillAmount(float value)
{
    if (Engine::UiImage* image = m_fillImage.Get())
        image->SetFillAmount(value);
}

void Tank::RotateToTarget(Engine::Transform* target)
{
    Engine::Transform* top = m_tankTop.Get();
    if (!top || !target)
        return;
    Engine::Vector3 heading = target->Position() - top->Position();
    // Height is dropped so that the turret turns about the vertical and does not tilt towards
    // lower or higher targets.
    heading.y = 0.0f;
    if (Engine::Vec3::SqrMagnitude(heading) < MIN_SQR_HEADING)
        return;
    // The turn covers a share of the remaining angle, so it slows as it closes in. At speed 12 a
    // 0.02 s frame gives 0.24, while a 0.1 s frame would give 1.2 and is held at 1, landing
    // exactly on the heading instead of passing it.
    const float t = std::clamp(m_tankTopRotationSpeed * Engine::Time::DeltaTime(), 0.0f, 1.0f);
    top->SetRotation(Engine::Quat::Slerp(top->Rotation(), Engine::Quat::LookRotation(heading), t));
}

void Tank::ShowObject(const Engine::Ref<Engine::GameObject>& object, bool show)
{
    // Unassigned objects are skipped, so a tank without a bar or counter still works.
    if (Engine::GameObject* shown = object.Get())
        shown->SetActive(show);
}

// ---- Accessors ----------------------------------------------------------------------------------

Engine::Transform* Tank::TankTop() const
{
    return m_tankTop.Get();
}

WeaponController* Tank::Weapon() const
{
    // Null before Awake has collected the parts, so callers must check; the same holds for the
    // movement and crusher accessors.
    return m_weaponController.Get();
}

TankMovement* Tank::Movement() const
{
    return m_tankMovement.Get();
}

TankCrusher* Tank::Crusher() const
{
    return m_tankCrusher.Get();
}
