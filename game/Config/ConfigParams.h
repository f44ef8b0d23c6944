#pragma once
// The numbers designers tune without touching code: movement speeds, forces, timers, chances
// and the camera's lens presets. Read through ConfigParams::Instance(); the shipped values are
// in Resources/ConfigParams.asset.json. The values below are those of a new asset, and the
// ones readers get when the asset is missing (the lens presets included, so that a camera
// never gets a zero field of view).

#include "framework/gameplay/Config/GenericConfig.h"
#include "platform/core/MathTypes.h"

#include <cstdint>

class ConfigParams : public MWGameplay::GenericConfig<ConfigParams>
{
public:
    void Reflect(Engine::Fields& fields) override;

    float m_playerMoveSpeed = 6.0f;      // soldier navigation speed, units per second
    float m_playerAngularSpeed = 500.0f; // soldier navigation turn rate, degrees per second
    float m_shootRotationSpeed = 20.0f;  // aiming turn factor per second (times the frame time)
    // The crushing effect plays when a whole number drawn from [1, this) is 1.
    int32_t m_crushingPFXProbability = 5;
    float m_tankMoveSpeed = 8.0f;        // units per second
    float m_tankExplosionRadius = 5.0f;  // shell blast and ragdoll push radius, units
    float m_greenSkidMarkTimer = 5.0f;   // seconds the green skid marks stay on
    float m_ragdollDespawnTimer = 12.0f; // seconds a ragdoll lives
    // Ragdoll pushes: x horizontal (against the enemy's facing), y vertical.
    Engine::Vector2 m_tankCrushForce{10.0f, 20.0f};
    Engine::Vector2 m_defaultRagdollForce{5.0f, 10.0f};
    float m_spawnerIntervalOffset = 0.2f; // seconds the tuning keys add to or take from a wave interval
    float m_fovChangeDuration = 0.5f;     // seconds of a lens change
    // Lens presets 1-3: fields of view (degrees) of a perspective camera, sizes of an
    // orthographic one.
    float m_oneKeyPERSPECTIVE = 40.0f;
    float m_twoKeyPERSPECTIVE = 50.0f;
    float m_threeKeyPERSPECTIVE = 60.0f;
    float m_oneKeyOrtho = 8.0f;
    float m_twoKeyOrtho = 11.0f;
    float m_threeKeyOrtho = 14.0f;
};
