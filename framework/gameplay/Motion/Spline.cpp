/*
 * Evaluates, measures, edits and draws a path of joined cubic Bezier curves. m_points holds an
 * anchor at every third index with two handles between, so n curves need 3n + 1 points, and
 * m_modes holds one mode per anchor. A query turns a parameter over the whole path into a curve
 * and a fraction of it, evaluates that curve in stored space and then converts the result to world
 * space. With distributed evaluation the parameter first goes through the length shares that
 * CalculateDistribution builds. Edits of single points end in EnforceMode, which brings the
 * opposite handle into line.
 */
#include "framework/gameplay/Motion/Spline.h"

#include "platform/core/Mathf.h"
#include "platform/core/Vec3.h"
#include "platform/render/Gizmos.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace MWGameplay
{

namespace
{
constexpr float DISTRIBUTION_ACCURACY = 100.0f;
// Anchors closer than this to their fixed handle give no direction to align with.
constexpr float MIN_HANDLE_LENGTH = 1e-6f;
// Paths shorter than this, relative to their coordinates, count as having no length.
constexpr float MIN_PATH_LENGTH = 1e-5f;

float Clamp01(float t)
{
    // NaN becomes 0 so that no NaN parameter reaches a curve.
    return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
}
} // namespace

void Spline::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_points", m_points);
    fields.Field("m_modes", m_modes);
    fields.Field("m_loop", m_loop);
    fields.Field("m_distributedEvaluation", m_distributedEvaluation);
    fields.Field("m_isInWorldSpace", m_isInWorldSpace);
    fields.Field("m_showDirection", m_showDirection);
    fields.Field("m_directionColour", m_directionColour);
    fields.Field("m_stepsPerCurve", m_stepsPerCurve);
    fields.Field("m_directionScale", m_directionScale);
    fields.Field("m_renderWhenNotSelected", m_renderWhenNotSelected);
}

void Spline::Awake()
{
    Normalise();
    CalculateDistribution();
}

int32_t Spline::CurveCount() const
{
    return m_points.empty() ? 0 : (ControlPointCount() - 1) / 3;
}

void Spline::Normalise()
{
    // Points that do not complete a curve are cut off: nine points give two curves and keep seven.
    // Missing modes repeat the last one given, and surplus ones are dropped.
    const size_t curves = static_cast<size_t>(CurveCount());
    if (!m_points.empty())
        m_points.resize(3 * curves + 1);
    const BezierControlPointMode fill = m_modes.empty() ? BezierControlPointMode::Free : m_modes.back();
    m_modes.resize(m_points.empty() ? 0 : curves + 1, fill);
}

void Spline::SetLoop(bool loop)
{
    m_loop = loop;
    if (!loop || m_points.empty() || m_modes.empty())
        return;
    // On a loop the first and last joints are one, so they share a mode. Setting point 0 to its
    // own value shifts no handle by itself, but copies it onto the last point and enforces the
    // mode there.
    m_modes.back() = m_modes.front();
    SetStoredControlPoint(0, m_points[0]);
}

void Spline::SetPoints(std::vector<Engine::Vector3> points)
{
    m_points = std::move(points);
    Normalise();
    CalculateDistribution();
}

Engine::Vector3 Spline::GetControlPoint(int32_t index) const
{
    return ValidIndex(index) ? m_points[static_cast<size_t>(index)] : Engine::Vector3(0.0f);
}

Engine::Vector3 Spline::ToStored(const Engine::Vector3& worldPoint) const
{
    return m_isInWorldSpace ? worldPoint : GetTransform()->InverseTransformPoint(worldPoint);
}

Engine::Vector3 Spline::ToWorld(const Engine::Vector3& storedPoint) const
{
    return m_isInWorldSpace ? storedPoint : GetTransform()->TransformPoint(storedPoint);
}

void Spline::SetControlPoint(int32_t index, const Engine::Vector3& point)
{
    if (ValidIndex(index))
        SetStoredControlPoint(index, ToStored(point));
}

void Spline::SetStoredControlPoint(int32_t index, const Engine::Vector3& point)
{
    const int32_t count = ControlPointCount();
    if (index % 3 == 0)
    {
        // An anchor carries its handles with it.
        const Engine::Vector3 delta = point - m_points[static_cast<size_t>(index)];
        auto move = [&](int32_t i)
        {
            if (i >= 0 && i < count)
                m_points[static_cast<size_t>(i)] += delta;
        };
        // The first and last points are the same anchor on a loop. With seven points, moving point
        // 0 shifts handles 1 and 5 and writes the new place to point 6 as well.
        if (m_loop && count >= 4 && index == 0)
        {
            move(1);
            move(count - 2);
            m_points[static_cast<size_t>(count - 1)] = point;
        }
        else if (m_loop && count >= 4 && index == count - 1)
        {
            m_points[0] = point;
            move(1);
            move(index - 1);
        }
        else
        {
            if (index > 0)
                move(index - 1);
            move(index + 1);
        }
    }
    m_points[static_cast<size_t>(index)] = point;
    EnforceMode(index);
}

Spline::BezierControlPointMode Spline::GetControlPointMode(int32_t index) const
{
    const size_t joint = static_cast<size_t>(JointOf(index));
    return index >= 0 && joint < m_modes.size() ? m_modes[joint] : BezierControlPointMode::Free;
}

void Spline::SetControlPointMode(int32_t index, BezierControlPointMode mode)
{
    const size_t joint = static_cast<size_t>(JointOf(index));
    if (!ValidIndex(index) || joint >= m_modes.size())
        return;
    m_modes[joint] = mode;
    // The closing joint is stored twice, once at each end, and both entries must agree.
    if (m_loop)
    {
        if (joint == 0)
            m_modes.back() = mode;
        else if (joint == m_modes.size() - 1)
            m_modes.front() = mode;
    }
    EnforceMode(index);
}

void Spline::EnforceMode(int32_t index)
{
    const int32_t joint = JointOf(index);
    const int32_t count = ControlPointCount();
    if (!ValidIndex(index) || count < 4 || static_cast<size_t>(joint) >= m_modes.size())
        return;
    const BezierControlPointMode mode = m_modes[static_cast<size_t>(joint)];
    const int32_t lastJoint = static_cast<int32_t>(m_modes.size()) - 1;
    // An end joint of an open path has a single handle, so there is nothing to align.
    if (mode == BezierControlPointMode::Free || (!m_loop && (joint == 0 || joint == lastJoint)))
        return;

    const int32_t anchorIndex = joint * 3;
    // The handle on the side of index stays and the other one gives way. For joint 1 the anchor is
    // point 3: index 2 or 3 keeps handle 2 and adjusts 4, index 4 keeps 4 and adjusts 2.
    int32_t fixed = index <= anchorIndex ? anchorIndex - 1 : anchorIndex + 1;
    int32_t enforced = index <= anchorIndex ? anchorIndex + 1 : anchorIndex - 1;
    // Around the seam of a loop the neighbour lies at the other end, past the doubled anchor: with
    // seven points, -1 becomes 5 and 7 becomes 1.
    auto wrap = [count](int32_t i) { return i < 0 ? count - 2 : (i >= count ? 1 : i); };
    fixed = wrap(fixed);
    enforced = wrap(enforced);

    const Engine::Vector3 anchor = m_points[static_cast<size_t>(anchorIndex)];
    Engine::Vector3& adjusted = m_points[static_cast<size_t>(enforced)];
    const Engine::Vector3 tangent = anchor - m_points[static_cast<size_t>(fixed)];
    if (mode == BezierControlPointMode::Mirrored)
    {
        adjusted = anchor + tangent;
        return;
    }
    // Aligned: a handle lying on its anchor gives no direction, so the other stays as it is.
    const float length = Engine::Vec3::Magnitude(tangent);
    if (length < MIN_HANDLE_LENGTH)
        return;
    // The adjusted handle takes the opposite direction but keeps its own length: anchor 5, fixed
    // handle 3 and a handle 4 away give 5 + 2 * (4 / 2) = 9.
    adjusted = anchor + tangent * (Engine::Vec3::Distance(anchor, adjusted) / length);
}

Engine::Vector3 Spline::GetPoint(float t) const
{
    return ToWorld(GetPointInternal(t, m_distributedEvaluation));
}

// Converts a share of the path's length into the even parameter Locate expects. Two curves of
// lengths 3 and 1 have shares 0.75 and 0.25; t = 0.375 lies halfway through the first and gives (0
// + 0.5) / 2 = 0.25. Only the split between curves follows length: inside a curve the fraction is
// still the Bezier parameter. There must be at least one curve.
float Spline::Distribute(float t) const
{
    const size_t n = m_cumulativeShares.size();
    // The first curve whose running share reaches t; shares summing to a little under 1 stop at
    // the last curve.
    const auto found = std::lower_bound(m_cumulativeShares.begin(), m_cumulativeShares.end(), t);
    const size_t k =
        found == m_cumulativeShares.end() ? n - 1 : static_cast<size_t>(found - m_cumulativeShares.begin());
    const float before = k == 0 ? 0.0f : m_cumulativeShares[k - 1];
    const float share = m_segmentDistribution[k];
    const float within = share > 0.0f ? (t - before) / share : 0.0f;
    return (static_cast<float>(k) + within) / static_cast<float>(n);
}

int32_t Spline::Locate(float u, float& fraction) const
{
    // With three curves, u = 0.5 scales to 1.5: curve 1, fraction 0.5. Callers must rule out a
    // path without curves, for which the index would be -1.
    const int32_t curves = CurveCount();
    if (u >= 1.0f)
    {
        fraction = 1.0f;
        return curves - 1;
    }
    const float scaled = Clamp01(u) * static_cast<float>(curves);
    // A u just below 1 can round up to the curve count, which is one past the last curve.
    const int32_t curve = std::min(static_cast<int32_t>(scaled), curves - 1);
    fraction = scaled - static_cast<float>(curve);
    return curve;
}

Engine::Vector3 Spline::GetPointInternal(float t, bool distributedEvaluation) const
{
    if (CurveCount() == 0)
        return m_points.empty() ? Engine::Vector3(0.0f) : m_points[0];
    float u = t;
    // From t = 1 on the shares are left out, so their rounding cannot keep the path from its last
    // point. Shares of another curve count are ignored until they are rebuilt.
    if (t < 1.0f && distributedEvaluation &&
        m_segmentDistribution.size() == static_cast<size_t>(CurveCount()))
        u = Distribute(t);
    float fraction = 0.0f;
    const size_t i = static_cast<size_t>(Locate(u, fraction)) * 3;
    return GetPoint(m_points[i], m_points[i + 1], m_points[i + 2], m_points[i + 3], fraction);
}

int32_t Spline::GetPointIndex(float& t) const
{
    if (CurveCount() == 0)
    {
        t = 0.0f;
        return 0;
    }
    return Locate(t, t) * 3;
}

Engine::Vector3 Spline::GetVelocityGlobal(float t) const
{
    if (CurveCount() == 0)
        return Engine::Vector3(0.0f);
    const size_t i = static_cast<size_t>(GetPointIndex(t));
    // t now holds the fraction within the curve, so the derivative is per curve and not per whole
    // path.
    return GetFirstDerivative(m_points[i], m_points[i + 1], m_points[i + 2], m_points[i + 3], t);
}

Engine::Vector3 Spline::GetVelocity(float t) const
{
    const Engine::Vector3 derivative = GetVelocityGlobal(t);
    return m_isInWorldSpace ? derivative : GetTransform()->TransformVector(derivative);
}

void Spline::AddPointAtIndex(int32_t point)
{
    const int32_t p = 3 * point;
    if (point <= 0 || p >= ControlPointCount() + 1 || CurveCount() == 0)
        return;
    // With seven points and point = 1, p is 3: the midpoint of anchors 0 and 3 and its two handles
    // go in at indices 2 to 4, and the old handle 2 and anchor 3 move to 5 and 6.
    const Engine::Vector3 mid =
        (m_points[static_cast<size_t>(p)] + m_points[static_cast<size_t>(p - 3)]) * 0.5f;
    const Engine::Vector3 dx(1.0f, 0.0f, 0.0f);
    const Engine::Vector3 inserted[] = {mid - dx, mid, mid + dx};
    m_points.insert(m_points.begin() + (p - 1), std::begin(inserted), std::end(inserted));
    // The new joint gets its own mode so that later joints keep theirs.
    m_modes.insert(m_modes.begin() + point, m_modes.back());
    EnforceMode(ControlPointCount() - 4);
    if (m_loop)
    {
        m_points.back() = m_points.front();
        m_modes.back() = m_modes.front();
        EnforceMode(0);
    }
    CalculateDistribution();
}

float Spline::AccuracyToStepSize(float accuracy)
{
    // Written negated so that NaN also takes the coarsest step. Accuracy 10 gives 0.1, while 2
    // would give 0.5 and is held to 0.2.
    if (!(accuracy > 0.0f))
        return 0.2f;
    return Engine::Mathf::Clamp(1.0f / accuracy, 0.001f, 0.2f);
}

float Spline::GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const
{
    const float low = std::max(0.0f, std::min(startNormalizedT, endNormalizedT));
    const float high = std::min(1.0f, std::max(startNormalizedT, endNormalizedT));
    if (!(high > low) || CurveCount() == 0)
        return 0.0f;
    const float stepSize = AccuracyToStepSize(accuracy);
    // The step is a part of the range, so a short range gets as many samples as a long one: 0 to
    // 0.5 at accuracy 10 steps by 0.05.
    const float step = (high - low) * stepSize;
    // A step too small to move t in float would never reach the end: bound the samples.
    const int32_t maxSamples = static_cast<int32_t>(std::ceil(1.0f / stepSize)) + 2;
    float length = 0.0f;
    // Sampled without the distribution, which is itself built from these lengths, and in stored
    // space, so the object's scale does not count.
    Engine::Vector3 previous = GetPointInternal(low, false);
    float s = low + step;
    for (int32_t i = 1; s < high && i < maxSamples; ++i, s += step)
    {
        const Engine::Vector3 sample = GetPointInternal(s, false);
        length += Engine::Vec3::Distance(previous, sample);
        previous = sample;
    }
    return length + Engine::Vec3::Distance(previous, GetPointInternal(high, false));
}

Engine::Vector3 Spline::FindClosestPoint(const Engine::Vector3& worldPos, float& normalizedT,
                                         float accuracy) const
{
    // -1 marks that no sample has been taken, so the first one is accepted whatever its distance.
    // The result is the nearest sample, not an exact projection, and its parameter can be passed
    // back to GetPoint.
    normalizedT = -1.0f;
    const float step = AccuracyToStepSize(accuracy);
    Engine::Vector3 best(0.0f);
    float bestDistance = 0.0f;
    // The parameter is accumulated step by step (at least 0.001, so it always advances):
    // accuracy 10 samples 0, 0.1, ..., 0.9.
    for (float s = 0.0f; s < 1.0f; s += step)
    {
        const Engine::Vector3 sample = GetPoint(s);
        const float distance = Engine::Vec3::SqrMagnitude(sample - worldPos);
        if (normalizedT < 0.0f || distance < bestDistance)
        {
            best = sample;
            bestDistance = distance;
            normalizedT = s;
        }
    }
    return best;
}

void Spline::CalculateDistribution()
{
    const int32_t curves = CurveCount();
    m_segmentDistribution.assign(static_cast<size_t>(curves), 0.0f);
    m_cumulativeShares.assign(static_cast<size_t>(curves), 0.0f);
    if (curves == 0)
        return;
    const float total = GetLengthApproximately(0.0f, 1.0f, DISTRIBUTION_ACCURACY);
    // Below this the length is rounding noise, and shares of noise would not sum to 1.
    float extent = 1.0f;
    for (const Engine::Vector3& p : m_points)
        extent = std::max({extent, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    // The limit grows with the coordinates: points up to 1000 away from the origin along an axis
    // need a length above 0.01.
    const bool hasLength = std::isfinite(total) && total > MIN_PATH_LENGTH * extent;
    const float n = static_cast<float>(curves);
    float running = 0.0f;
    for (int32_t k = 0; k < curves; ++k)
    {
        float share = 1.0f / n; // a path of no length is shared out evenly
        if (hasLength)
        {
            const float kf = static_cast<float>(k);
            // Each curve gets as many steps as the whole path got for total, so the shares add up
            // to about 1 and not exactly.
            share = GetLengthApproximately(kf / n, (kf + 1.0f) / n, DISTRIBUTION_ACCURACY) / total;
        }
        m_segmentDistribution[static_cast<size_t>(k)] = share;
        running += share;
        m_cumulativeShares[static_cast<size_t>(k)] = running;
    }
}

void Spline::InitSpline()
{
    if (m_points.empty())
        Reset();
}

void Spline::Reset()
{
    // One straight curve along x with handles at its thirds, which makes the speed along it
    // constant.
    m_points = {Engine::Vector3(1.0f, 0.0f, 0.0f), Engine::Vector3(2.0f, 0.0f, 0.0f),
                Engine::Vector3(3.0f, 0.0f, 0.0f), Engine::Vector3(4.0f, 0.0f, 0.0f)};
    m_modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
    CalculateDistribution();
}

void Spline::LateUpdate()
{
    if (Engine::Gizmos::Enabled() && m_renderWhenNotSelected)
        OnDrawGizmos();
}

void Spline::OnDrawGizmos() const
{
    using Engine::Gizmos;
    const int32_t curves = CurveCount();
    if (curves == 0)
        return;
    // The clamp keeps a loaded step count from giving no segments or far too many.
    const int32_t steps = std::clamp(m_stepsPerCurve, 1, 1000) * curves;
    const Engine::Color previousColour = Gizmos::GetColor();
    const Engine::Matrix4x4 previousMatrix = Gizmos::GetMatrix();
    // GetPoint already returns world positions, so the matrix must not transform them again.
    Gizmos::SetMatrix(Engine::Matrix4x4(1.0f));
    Engine::Vector3 from = GetPoint(0.0f);
    for (int32_t i = 1; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const Engine::Vector3 to = GetPoint(t);
        Gizmos::SetColor(Engine::Color::WHITE);
        Gizmos::DrawLine(from, to);
        if (m_showDirection)
        {
            Gizmos::SetColor(m_directionColour);
            Gizmos::DrawRay(to, Engine::Vec3::Normalize(GetVelocity(t)) * m_directionScale);
        }
        from = to;
    }
    // Colour and matrix belong to Gizmos and not to this spline, so the values found are put back.
    Gizmos::SetColor(previousColour);
    Gizmos::SetMatrix(previousMatrix);
}

Engine::Vector3 Spline::GetPoint(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                 const Engine::Vector3& p2, float t)
{
    t = Clamp01(t);
    const float s = 1.0f - t;
    return s * s * p0 + 2.0f * s * t * p1 + t * t * p2;
}

Engine::Vector3 Spline::GetFirstDerivative(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                           const Engine::Vector3& p2, float t)
{
    return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
}

Engine::Vector3 Spline::GetPoint(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                 const Engine::Vector3& p2, const Engine::Vector3& p3, float t)
{
    t = Clamp01(t);
    const float s = 1.0f - t;
    // s^3 p0 + 3 s^2 t p1 + 3 s t^2 p2 + t^3 p3, written relative to p0 (the weights sum to 1) so
    // that repeated points give exactly that point and a still path has no length at all.
    return p0 + 3.0f * s * s * t * (p1 - p0) + 3.0f * s * t * t * (p2 - p0) + t * t * t * (p3 - p0);
}

Engine::Vector3 Spline::GetFirstDerivative(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                           const Engine::Vector3& p2, const Engine::Vector3& p3, float t)
{
    t = Clamp01(t);
    const float s = 1.0f - t;
    // At t = 0 only 3 * (p1 - p0) is left, so a handle lying on its anchor gives zero velocity
    // there.
    return 3.0f * s * s * (p1 - p0) + 6.0f * s * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

} // namespace MWGameplay
