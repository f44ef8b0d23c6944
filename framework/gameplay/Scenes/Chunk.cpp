/*
 * Holds an end point and end direction in the chunk's own axes and turns them by its rotation on
 * request. LateUpdate draws the helper lines while gizmos are enabled, and m_drawGizmos can switch
 * them off for a single chunk.
 */
#include "framework/gameplay/Scenes/Chunk.h"

#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/render/Gizmos.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace MWGameplayDeprecated
{

void Chunk::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_endPoint", m_endPoint);
    fields.Field("m_endPointForward", m_endPointForward);
    fields.Field("m_helperLinesOffset", m_helperLinesOffset);
    fields.Field("m_drawGizmos", m_drawGizmos);
}

Engine::Vector3 Chunk::EndPoint() const
{
    // Only the rotation is applied, not the position or scale. With a half turn about Y, an end
    // point of (0, 0, 10) becomes (0, 0, -10).
    return GetTransform()->Rotation() * m_endPoint;
}

Engine::Vector3 Chunk::EndPointForward() const
{
    return GetTransform()->Rotation() * m_endPointForward;
}

void Chunk::HandleCleanChunks()
{
    // Destroys the whole game object, not just this component.
    Engine::Destroy(GetGameObject());
}

void Chunk::LateUpdate()
{
    if (Engine::Gizmos::Enabled())
        OnDrawGizmos();
}

void Chunk::OnDrawGizmos() const
{
    if (!m_drawGizmos)
        return;
    using Engine::Gizmos;
    // The gizmo colour is shared drawing state, so it is saved here and put back at the end for
    // whatever draws next.
    const Engine::Color previous = Gizmos::GetColor();
    const Engine::Vector3 position = GetTransform()->Position();

    Gizmos::SetColor(Engine::Color::GREEN);
    Gizmos::DrawLine(position - m_helperLinesOffset, position + m_helperLinesOffset);
    Gizmos::DrawWireSphere(Engine::Vec3::ZERO, 1.0f);

    const Engine::Vector3 end = EndPoint();
    Gizmos::SetColor(Engine::Color::CYAN);
    // Normalised first, so the line is 10 units long however long the authored direction is.
    Gizmos::DrawLine(end, end + Engine::Vec3::Normalize(EndPointForward()) * 10.0f);

    Gizmos::SetColor(Engine::Color::YELLOW);
    Gizmos::DrawLine(end - m_helperLinesOffset, end + m_helperLinesOffset);
    Gizmos::DrawWireSphere(end, 1.0f);

    // The height guide of the old layout tool.
    Gizmos::SetColor(Engine::Color::RED);
    Gizmos::DrawLine(Engine::Vector3(0.0f, 25.5f, 0.0f), Engine::Vector3(100.0f, 25.5f, 0.0f));
    Gizmos::SetColor(previous);
}

} // namespace MWGameplayDeprecated
