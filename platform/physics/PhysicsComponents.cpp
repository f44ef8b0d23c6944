/*
 * Ties the physics component and settings types to the names used in authored data, so the
 * registry can look them up by string.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSettingsAsset.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine
{

// The strings are keys in authored data: changing one breaks data that still uses the old name.
void RegisterPhysicsComponents()
{
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<MeshCollider>("MeshCollider");
    ComponentRegistry::RegisterSingle<Rigidbody>("Rigidbody");
    // The authored name differs from the class name here.
    ComponentRegistry::RegisterSettings<PhysicsSettingsAsset>("PhysicsSettings");
    ComponentRegistry::Register<HingeJoint>("HingeJoint");
    ComponentRegistry::Register<CharacterJoint>("CharacterJoint");
}

} // namespace Engine
