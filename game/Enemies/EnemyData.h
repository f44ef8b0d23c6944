#pragma once
// The numbers of one enemy template, authored as a settings asset
// (Resources/EnemyData/<Name>.asset.json, type "EnemyData"). The values below are those of a
// new asset. The attack range is compared with squared distances after its square root is
// taken (see Enemy::Init), so an authored range of R reaches R^(1/4) units: author the fourth
// power of the reach wanted.

#include "game/Common/GameEnums.h"
#include "platform/assets/SettingsAsset.h"
#include "platform/scene/Fields.h"

#include <cstdint>

class Ragdoll;

class EnemyData : public Engine::SettingsAsset
{
public:
    // Where the authoring tools offer a new asset of this kind.
    static constexpr const char* MENU_NAME = "Brickfield/EnemyData";
    static constexpr const char* FILE_NAME = "EnemyData";
    static constexpr int32_t MENU_ORDER = 1;

    static constexpr float DEFAULT_SPEED = 20.0f;
    static constexpr float DEFAULT_ROTATION_SPEED = 500.0f;
    static constexpr float DEFAULT_ATTACK_RANGE = 20.0f;
    static constexpr int32_t DEFAULT_ATTACK_DAMAGE = 1;
    static constexpr int32_t DEFAULT_HEALTH = 1;

    void Reflect(Engine::Fields& fields) override;

    GameEnums::EnemyType m_enemyType = GameEnums::EnemyType::SMALL; // the pool the enemy returns to
    Engine::AssetRef<Ragdoll> m_ragdoll;                            // the body left on death
    float m_speed = DEFAULT_SPEED;                                  // units per second
    float m_rotationSpeed = DEFAULT_ROTATION_SPEED;                 // degrees per second
    float m_attackRange = DEFAULT_ATTACK_RANGE;                     // as authored (see above)
    int32_t m_attackDamage = DEFAULT_ATTACK_DAMAGE;                 // per hit
    int32_t m_health = DEFAULT_HEALTH;                              // hit points
};
