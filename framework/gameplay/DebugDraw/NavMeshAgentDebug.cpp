/*
 * Exposes the path colour, target colour and end position flag as named fields for scene data.
 */
#include "framework/gameplay/DebugDraw/NavMeshAgentDebug.h"

#include "platform/scene/Fields.h"

void NavMeshAgentDebug::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_pathColour", m_pathColour);
    fields.Field("m_targetPoscolor", m_targetPoscolor);
    fields.Field("m_showEndPos", m_showEndPos);
}
