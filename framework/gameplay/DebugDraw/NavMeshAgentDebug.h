#pragma once
// The colours and the flag a navigation agent's path and destination would be drawn with. It
// carries them for tools and has no behaviour of its own.

#include "platform/core/Color.h"
#include "platform/scene/Behaviour.h"

class NavMeshAgentDebug : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    Engine::Color m_pathColour{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color m_targetPoscolor{0.0f, 1.0f, 0.0f, 0.5f};
    bool m_showEndPos = true;
};
