#pragma once
// An older layout piece, kept so that old content still loads: a piece of level with an end
// point and an end direction (both turned by the chunk's rotation), and helper lines drawn when
// debug drawing is on.

#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace MWGameplayDeprecated
{

class Chunk : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    Engine::Vector3 EndPoint() const;
    Engine::Vector3 EndPointForward() const;
    void SetEndPoint(const Engine::Vector3& endPoint) { m_endPoint = endPoint; }
    bool DrawsGizmos() const { return m_drawGizmos; }
    void SetDrawGizmos(bool draw) { m_drawGizmos = draw; }

    void HandleCleanChunks();
    // The helper lines; drawn each frame while debug drawing is on.
    void OnDrawGizmos() const;

protected:
    void LateUpdate() override;

private:
    Engine::Vector3 m_endPoint{0.0f, 0.0f, 0.0f};
    Engine::Vector3 m_endPointForward{0.0f, 0.0f, 1.0f};
    Engine::Vector3 m_helperLinesOffset{0.0f, 0.0f, 0.0f};
    bool m_drawGizmos = true;
};

} // namespace MWGameplayDeprecated
