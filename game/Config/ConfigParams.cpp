/*
 * Lists the tunable numbers of the config to the engine's Fields object, pairing each member with
 * its own name as text. The member goes along with the name, so a number added to the class needs
 * its own line here to be reached by name.
 */
#include "game/Config/ConfigParams.h"

#include "platform/scene/Fields.h"

void ConfigParams::Reflect(Engine::Fields& fields)
{
    // The base class lists its fields first, ahead of the ones declared here.
    GenericConfig::Reflect(fields);
    fields.Field("m_playerMoveSpeed", m_playerMoveSpeed);
    fields.Field("m_playerAngularSpeed", m_playerAngularSpeed);
    fields.Field("m_shootRotationSpeed", m_shootRotationSpeed);
    fields.Field("m_crushingPFXProbability", m_crushingPFXProbability);
    fields.Field("m_tankMoveSpeed", m_tankMoveSpeed);
    fields.Field("m_tankExplosionRadius", m_tankExplosionRadius);
    fields.Field("m_greenSkidMarkTimer", m_greenSkidMarkTimer);
    fields.Field("m_ragdollDespawnTimer", m_ragdollDespawnTimer);
    fields.Field("m_tankCrushForce", m_tankCrushForce);
    fields.Field("m_defaultRagdollForce", m_defaultRagdollForce);
    fields.Field("m_spawnerIntervalOffset", m_spawnerIntervalOffset);
    fields.Field("m_fovChangeDuration", m_fovChangeDuration);
    fields.Field("m_oneKeyPERSPECTIVE", m_oneKeyPERSPECTIVE);
    fields.Field("m_twoKeyPERSPECTIVE", m_twoKeyPERSPECTIVE);
    fields.Field("m_threeKeyPERSPECTIVE", m_threeKeyPERSPECTIVE);
    fields.Field("m_oneKeyOrtho", m_oneKeyOrtho);
    fields.Field("m_twoKeyOrtho", m_twoKeyOrtho);
    fields.Field("m_threeKeyOrtho", m_threeKeyOrtho);
}
