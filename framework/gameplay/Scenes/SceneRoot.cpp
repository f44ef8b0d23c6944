/*
 * Lines a stage scene up with the one before it by converting the root's stored local vectors. The
 * getters used at run time apply the root's rotation alone and the editor accessors its position
 * alone, so the two sets are not interchangeable.
 */
#include "framework/gameplay/Scenes/SceneRoot.h"

#include "framework/gameplay/Scenes/SceneHandler.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Transform.h"

namespace MWGameplay
{

void SceneRoot::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_endPosition", m_endPosition);
    fields.Field("m_startPosition", m_startPosition);
    fields.Field("m_endPointForward", m_endPointForward);
}

Engine::Vector3 SceneRoot::EndPoint() const
{
    return GetTransform()->Rotation() * m_endPosition;
}

Engine::Vector3 SceneRoot::StartPoint() const
{
    return GetTransform()->Rotation() * m_startPosition;
}

Engine::Vector3 SceneRoot::EndPointForward() const
{
    return GetTransform()->Rotation() * m_endPointForward;
}

Engine::Vector3 SceneRoot::EndPointEditor() const
{
    return GetTransform()->Position() + m_endPosition;
}

void SceneRoot::SetEndPointEditor(const Engine::Vector3& worldPoint)
{
    // Inverse of EndPointEditor: with the root at (5, 0, 0), a handle at (5, 0, 30) stores (0, 0,
    // 30).
    m_endPosition = worldPoint - GetTransform()->Position();
}

Engine::Vector3 SceneRoot::StartPointEditor() const
{
    return GetTransform()->Position() + m_startPosition;
}

void SceneRoot::SetStartPointEditor(const Engine::Vector3& worldPoint)
{
    m_startPosition = worldPoint - GetTransform()->Position();
}

// Without a scene handler the root keeps its authored pose and registers nowhere.
void SceneRoot::Awake()
{
    // Runs as the scene comes up, before the objects under the root wake, so that nothing of
    // the stage reads its world pose before the placement.
    if (!SceneHandler::Exist())
        return;
    SceneHandler* handler = SceneHandler::Instance();
    Engine::Transform* transform = GetTransform();
    if (handler->IsUsingOrientation())
        transform->SetRotation(Engine::Quat::LookRotation(handler->OrientationForNextRoot()));
    // StartPoint() uses the current rotation, so the turn has to come first. For a next position
    // of (10, 0, 0) and a rotated start of (2, 0, 0) the root goes to (8, 0, 0), which puts its
    // start on (10, 0, 0).
    transform->SetPosition(handler->PositionForNextRoot() - StartPoint());
    // Comes last, so that a pose read during registration is the final one.
    handler->RegisterRoot(this);
}

} // namespace MWGameplay
