/*
 * Binds the names used in authored enemy data to the members that hold the numbers; a name changed
 * here no longer matches existing assets.
 */
#include "game/Enemies/EnemyData.h"

#include "game/Enemies/Ragdoll.h"

void EnemyData::Reflect(Engine::Fields& fields)
{
    SettingsAsset::Reflect(fields);
    fields.Field("m_enemyType", m_enemyType);
    fields.Field("m_ragdoll", m_ragdoll);
    fields.Field("m_speed", m_speed);
    fields.Field("m_rotationSpeed", m_rotationSpeed);
    fields.Field("m_attackRange", m_attackRange);
    fields.Field("m_attackDamage", m_attackDamage);
    fields.Field("m_health", m_health);
}
