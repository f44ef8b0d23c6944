#pragma once
// The tank's wheels: while crushing is on (the tank is driven), every enemy that enters the
// trigger volume on this object dies CRUSHED, whatever its health; now and then a crushing effect
// plays (one kill in ConfigParams' m_crushingPFXProbability - 1; a probability of 2 or less means
// every kill). Each kill turns the skid-mark trails green until ConfigParams' m_greenSkidMarkTimer
// seconds have passed without a further kill.
//
// An enemy that reaches the volume with several colliders at once, or that is already dying,
// counts once: only a living enemy is crushed, so its death, the effect and the trails happen
// once per kill.

#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Engine
{
class ParticleSystem;
}

class TankCrusher : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    void SetIsCrushing(bool isCrushing) { m_isCrushing = isCrushing; }
    bool IsCrushing() const { return m_isCrushing; }

    // Plays (true) or stops (false) every effect of the list.
    static void ActivatePFX(const std::vector<Engine::Ref<Engine::ParticleSystem>>& particleSystems,
                            bool enable);
    // Shows the green trails, or, when they already show, restarts their time.
    void ActivateGreenSkidMarks();
    // The green period: the timer runs down, then the normal trails come back.
    Engine::Routine EnableGreenSkidTimer();

    bool IsGreenSkidEnabled() const { return m_isGreenSkidEnabled; }
    float CurrentSkidTimerValue() const { return m_currentSkidTimerValue; }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& TankSkidMarkPFX() const
    {
        return m_tankSkidMarkPFX;
    }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& GreenSkidMarkPFX() const
    {
        return m_greenSkidMarkPFX;
    }
    Engine::ParticleSystem* CrushingPFX() const;

protected:
    void Start() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    static float GreenSkidTime();

    std::vector<Engine::Ref<Engine::ParticleSystem>> m_tankSkidMarkPFX;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_greenSkidMarkPFX;
    Engine::Ref<Engine::ParticleSystem> m_crushingPFX;
    bool m_isCrushing = false;
    bool m_isGreenSkidEnabled = false;
    float m_currentSkidTimerValue = 0.0f;
    Engine::RoutineHandle m_greenSkidTimerCR;
};
