/*
 * Kills living enemies that enter the trigger while crushing is switched on, and swaps the skid
 * trails to green for a while after each kill. The trail period is a single routine counting down
 * a member variable, so further kills lengthen the running period by resetting that variable and
 * do not start a second routine.
 */
#include "game/Tank/TankCrusher.h"

#include "game/Config/ConfigParams.h"
#include "game/Enemies/Enemy.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

void TankCrusher::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_tankSkidMarkPFX", m_tankSkidMarkPFX);
    fields.Field("m_greenSkidMarkPFX", m_greenSkidMarkPFX);
    fields.Field("m_crushingPFX", m_crushingPFX);
}

void TankCrusher::Start()
{
    // Only the green trails are stopped; the normal ones keep their authored state.
    ActivatePFX(m_greenSkidMarkPFX, false);
}

void TankCrusher::OnTriggerEnter(Engine::Collider* other)
{
    // An enemy that entered while crushing was off is not caught when it is switched on; it has to
    // enter again.
    if (!m_isCrushing)
        return;
    Enemy* enemy = Enemy::Of(other);
    // A second collider of an enemy crushed a moment ago finds it dead already.
    if (!enemy || !enemy->IsAlive())
        return;
    enemy->Die(GameEnums::DeathType::CRUSHED, nullptr);
    // Uniform in [1, probability): one chance in probability - 1 (the engine's range gives 1
    // whenever the range is empty, so a probability of 2 or less plays every time).
    if (Engine::Random::Range(1, ConfigParams::Instance().m_crushingPFXProbability) == 1)
        if (Engine::ParticleSystem* pfx = m_crushingPFX.Get())
            pfx->Play();
    ActivateGreenSkidMarks();
}

void TankCrusher::ActivatePFX(const std::vector<Engine::Ref<Engine::ParticleSystem>>& particleSystems,
                              bool enable)
{
    for (const Engine::Ref<Engine::ParticleSystem>& ref : particleSystems)
    {
        Engine::ParticleSystem* pfx = ref.Get();
        if (!pfx)
            continue;
        if (enable)
            pfx->Play();
        else
            pfx->Stop();
    }
}

void TankCrusher::ActivateGreenSkidMarks()
{
    if (m_isGreenSkidEnabled)
    {
        // The running routine reads this same variable. With a 2 s period, a kill 1.5 s in makes
        // the green last until about 3.5 s.
        m_currentSkidTimerValue = GreenSkidTime();
        return;
    }
    // Raised before the routine starts, so the next kill takes the branch above.
    m_isGreenSkidEnabled = true;
    ActivatePFX(m_greenSkidMarkPFX, true);
    ActivatePFX(m_tankSkidMarkPFX, false);
    m_greenSkidTimerCR = StartRoutine(EnableGreenSkidTimer());
}

Engine::Routine TankCrusher::EnableGreenSkidTimer()
{
    m_currentSkidTimerValue = GreenSkidTime();
    while (m_currentSkidTimerValue > 0.0f)
    {
        m_currentSkidTimerValue -= Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
    // Cleared as the trails are swapped back, so the next kill starts a new period.
    m_isGreenSkidEnabled = false;
    ActivatePFX(m_greenSkidMarkPFX, false);
    ActivatePFX(m_tankSkidMarkPFX, true);
}

float TankCrusher::GreenSkidTime()
{
    // Read at each use, so a changed setting applies from the next kill.
    return ConfigParams::Instance().m_greenSkidMarkTimer;
}

Engine::ParticleSystem* TankCrusher::CrushingPFX() const
{
    return m_crushingPFX.Get();
}
