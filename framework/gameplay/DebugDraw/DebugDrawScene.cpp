/*
 * Walks all world objects on every update and draws their enabled colliders, so newly loaded
 * objects need no registration. Along the way it equips bodies with a CollisionRenderer, which
 * then draws contacts by itself.
 */
#include "framework/gameplay/DebugDraw/DebugDrawScene.h"

#include "framework/gameplay/DebugDraw/ColliderRenderUtility.h"
#include "framework/gameplay/DebugDraw/CollisionRenderer.h"
#include "framework/gameplay/DebugDraw/NavMeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace MWGameplay
{

void DebugDrawScene::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_color", m_color);
    fields.Field("m_triggerColor", m_triggerColor);
}

void DebugDrawScene::Awake()
{
    // A NavMeshRenderer already on the object is kept, together with its authored colours and
    // material.
    if (!GetGameObject()->GetComponent<NavMeshRenderer>())
        GetGameObject()->AddComponent<NavMeshRenderer>();
}

void DebugDrawScene::Update()
{
    for (const std::unique_ptr<Engine::GameObject>& object : Engine::World::Get().Objects())
    {
        // Templates and inactive objects are passed over before any component search.
        if (!object || object->IsTemplate() || !object->ActiveInHierarchy())
            continue;
        m_found.clear();
        object->GetComponents<Engine::Collider>(m_found);
        if (m_found.empty())
            continue;
        for (const Engine::Collider* collider : m_found)
            if (collider->Enabled())
                ColliderRenderUtility::RenderCollider(collider, m_color, m_triggerColor);
        // The second test keeps this to one CollisionRenderer per object, since the loop comes by
        // again on every update.
        if (object->GetComponent<Engine::Rigidbody>() && !object->GetComponent<CollisionRenderer>())
            object->AddComponent<CollisionRenderer>();
    }
}

} // namespace MWGameplay
