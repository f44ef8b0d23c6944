/*
 * Draws the authored straight paths of the movements on the same object, once, when the component
 * starts. Each line is built by CreateLineRender and then given two points, so later changes to a
 * movement's ends do not move it.
 */
#include "framework/gameplay/Motion/PatternDrawer.h"

#include "framework/gameplay/Motion/MotionHelpers.h"
#include "framework/gameplay/Motion/PatternMovement.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/CurveField.h"

#include <vector>

namespace MWGameplay
{

void PatternDrawer::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_lineRenderPrefab", m_lineRenderPrefab);
    fields.Field("m_lineMat", m_lineMat);
    Engine::ReflectCurve(fields, "m_lineCurve", m_lineCurve, "PatternDrawer.m_lineCurve");
}

void PatternDrawer::Start()
{
    std::vector<PatternMovement*> movements;
    GetGameObject()->GetComponents(movements);
    for (const PatternMovement* movement : movements)
    {
        // In the other types the two vectors hold angles or scales, or go unused, so they mark no
        // path.
        if (movement->GetPatternType() != PatternMovement::TYPE::POSITION)
            continue;
        Engine::LineRenderer* line =
            CreateLineRender(*GetTransform(), m_lineRenderPrefab.Get(), m_lineMat.Get(), m_lineCurve);
        if (!line)
            continue;
        const Engine::Vector3 ends[] = {movement->Initial(), movement->End()};
        line->SetPositions(ends);
    }
}

} // namespace MWGameplay
