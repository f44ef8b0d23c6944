/*
 * Turns the physics stay callbacks into collider draws through ColliderRenderUtility; nothing is
 * stored between calls, so a shape stops being submitted once its contact ends.
 */
#include "framework/gameplay/DebugDraw/CollisionRenderer.h"

#include "framework/gameplay/DebugDraw/ColliderRenderUtility.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Fields.h"

namespace MWGameplay
{

void CollisionRenderer::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_color", m_color);
    fields.Field("m_triggerColor", m_triggerColor);
}

void CollisionRenderer::OnCollisionStay(const Engine::Collision& collision)
{
    // Both colours are passed because the utility picks between them, not this callback.
    ColliderRenderUtility::RenderCollider(collision.collider, m_color, m_triggerColor);
}

void CollisionRenderer::OnTriggerStay(Engine::Collider* other)
{
    ColliderRenderUtility::RenderCollider(other, m_color, m_triggerColor);
}

} // namespace MWGameplay
