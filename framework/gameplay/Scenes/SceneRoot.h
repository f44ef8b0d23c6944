#pragma once
// The top object of a stage scene. When the scene comes up the root places itself where the
// scene handler says the next scene starts (turned to the direction the previous scene ended
// in, if the handler uses orientation) and tells the handler where it ends, so that the scenes
// of a stage, and stage after stage, lie end to end. Everything of the stage (navigation
// surface, colliders, units) sits under the root and follows the placement.
//
// The start, end and end-direction vectors are local to the root; the world-frame views apply
// the root's current rotation (not its position).

#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace MWGameplay
{

class SceneRoot : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    Engine::Vector3 EndPoint() const;
    Engine::Vector3 StartPoint() const;
    Engine::Vector3 EndPointForward() const;

    // The editor's handles work in world positions (root position + local vector).
    Engine::Vector3 EndPointEditor() const;
    void SetEndPointEditor(const Engine::Vector3& worldPoint);
    Engine::Vector3 StartPointEditor() const;
    void SetStartPointEditor(const Engine::Vector3& worldPoint);
    const Engine::Vector3& EndPointForwardEditor() const { return m_endPointForward; }
    void SetEndPointForwardEditor(const Engine::Vector3& forward) { m_endPointForward = forward; }

    void SetEndPoint(const Engine::Vector3& local) { m_endPosition = local; }
    void SetStartPoint(const Engine::Vector3& local) { m_startPosition = local; }
    void SetEndPointForward(const Engine::Vector3& local) { m_endPointForward = local; }

protected:
    void Awake() override;

private:
    Engine::Vector3 m_endPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 m_startPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 m_endPointForward{0.0f, 0.0f, 1.0f};
};

} // namespace MWGameplay
