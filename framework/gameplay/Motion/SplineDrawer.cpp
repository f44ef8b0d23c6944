/*
 * Start checks the spline and the accuracy, makes the line and sets m_ready. Fill then samples the
 * spline into a reused buffer and hands it to the line. FixedUpdate refills only once m_ready is
 * set, so a Start that gave up leaves the component idle.
 */
#include "framework/gameplay/Motion/SplineDrawer.h"

#include "framework/gameplay/Motion/MotionHelpers.h"
#include "platform/core/Log.h"
#include "platform/scene/CurveField.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace MWGameplay
{

void SplineDrawer::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_spline", m_spline);
    fields.Field("m_updateInRealtime", m_updateInRealtime);
    fields.Field("m_lineRenderPrefab", m_lineRenderPrefab);
    fields.Field("m_lineMat", m_lineMat);
    Engine::ReflectCurve(fields, "m_lineCurve", m_lineCurve, "SplineDrawer.m_lineCurve");
    fields.Field("m_accuracy", m_accuracy);
    fields.Field("m_lr", m_lr);
}

void SplineDrawer::Start()
{
    if (!m_spline)
    {
        Engine::Log::Error("Spline is null");
        return;
    }
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(m_accuracy > 0.0f))
    {
        // t = k / accuracy needs a positive accuracy.
        Engine::Log::Error("SplineDrawer: m_accuracy must be above 0");
        return;
    }
    m_lr = Engine::Ref<Engine::LineRenderer>(
        CreateLineRender(*GetTransform(), m_lineRenderPrefab.Get(), m_lineMat.Get(), m_lineCurve));
    m_ready = true;
    Fill();
}

void SplineDrawer::FixedUpdate()
{
    if (m_ready && m_updateInRealtime)
        Fill();
}

void SplineDrawer::Fill()
{
    Spline* spline = m_spline.Get();
    Engine::LineRenderer* line = m_lr.Get();
    if (!spline || !line)
        return;
    const float accuracy = m_accuracy < MAX_ACCURACY ? m_accuracy : MAX_ACCURACY;
    // The extra sample is the one at k = 0: an accuracy of 4 gives five, at t = 0, 0.25, 0.5, 0.75
    // and 1.
    const size_t count = static_cast<size_t>(std::floor(accuracy)) + 1;
    m_samples.resize(count);
    for (size_t k = 0; k < count; ++k)
        m_samples[k] = spline->GetPoint(static_cast<float>(k) / accuracy);
    line->SetPositions(m_samples);
}

} // namespace MWGameplay
