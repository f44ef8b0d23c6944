#pragma once
// A path of cubic Bezier curves joined end to end. Point 0 is the first anchor; each curve adds
// a handle, a handle and an anchor, so n curves hold 3n + 1 points and curve k uses points 3k to
// 3k + 3. Each anchor has a smoothness mode shared with its two handles (point i belongs to joint
// (i + 1) / 3), kept while points are edited. The path is evaluated at t in [0, 1] over its whole
// length, either by curve index or, when distributed, by each curve's share of the length.
//
// Points are stored in world coordinates for a world-space spline, otherwise in the coordinates
// of the spline's own object; GetPoint, GetVelocity, SetControlPoint and FindClosestPoint speak
// world coordinates, the *Internal / Global operations stored ones. A spline with no curve
// evaluates to its first point (or zero) and never to NaN.

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <vector>

namespace MWGameplay
{

class Spline : public Engine::Behaviour
{
public:
    enum class BezierControlPointMode : int32_t
    {
        Free = 0,
        Aligned = 1,
        Mirrored = 2,
    };

    void Reflect(Engine::Fields& fields) override;

    int32_t ControlPointCount() const { return static_cast<int32_t>(m_points.size()); }
    int32_t CurveCount() const;
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    const std::vector<Engine::Vector3>& Points() const { return m_points; }
    // Replaces the points (trimmed to whole curves) and refreshes the modes and length shares.
    void SetPoints(std::vector<Engine::Vector3> points);

    // Stored coordinates; zero outside the list.
    Engine::Vector3 GetControlPoint(int32_t index) const;
    // `point` in world coordinates; an index outside the list is ignored.
    void SetControlPoint(int32_t index, const Engine::Vector3& point);
    BezierControlPointMode GetControlPointMode(int32_t index) const;
    void SetControlPointMode(int32_t index, BezierControlPointMode mode);
    void EnforceMode(int32_t index);

    Engine::Vector3 GetPoint(float t) const;
    Engine::Vector3 GetPointInternal(float t, bool distributedEvaluation) const;
    // The derivative at t in world coordinates (the stored derivative turned by the object's
    // transform for a local spline).
    Engine::Vector3 GetVelocity(float t) const;
    // The derivative at t in stored coordinates.
    Engine::Vector3 GetVelocityGlobal(float t) const;
    // The first point of the curve holding t; t becomes the fraction within that curve.
    int32_t GetPointIndex(float& t) const;

    // Splits the curve ending at anchor 3 * point in two at its anchors' midpoint.
    void AddPointAtIndex(int32_t point);

    float GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const;
    // The sampled point nearest `worldPos` (t = 1 itself is not sampled); normalizedT gets its t,
    // or -1 if nothing was sampled.
    Engine::Vector3 FindClosestPoint(const Engine::Vector3& worldPos, float& normalizedT,
                                     float accuracy) const;
    static float AccuracyToStepSize(float accuracy);

    // Each curve's share of the total length. Point moves keep the shares; changes to the number
    // of curves recompute them.
    void CalculateDistribution();
    const std::vector<float>& SegmentDistribution() const { return m_segmentDistribution; }
    void InitSpline();
    void Reset();
    bool IsInWorldSpace() const { return m_isInWorldSpace; }
    void SetIsInWorldSpace(bool world) { m_isInWorldSpace = world; }
    bool DistributedEvaluation() const { return m_distributedEvaluation; }
    void SetDistributedEvaluation(bool distributed) { m_distributedEvaluation = distributed; }

    bool ShowDirection() const { return m_showDirection; }
    bool RenderWhenNotSelected() const { return m_renderWhenNotSelected; }
    void SetRenderWhenNotSelected(bool render) { m_renderWhenNotSelected = render; }
    const Engine::Color& GetDirectionColour() const { return m_directionColour; }
    float GetDirectionScale() const { return m_directionScale; }
    int32_t GetDirectionStepSize() const { return m_stepsPerCurve; }

    // The path as gizmo lines (m_stepsPerCurve segments per curve) and, with ShowDirection, the
    // direction markers; drawn each frame while gizmos are on. Nothing is selected at run time,
    // so RenderWhenNotSelected decides.
    void OnDrawGizmos() const;

    static Engine::Vector3 GetPoint(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                    const Engine::Vector3& p2, float t);
    static Engine::Vector3 GetFirstDerivative(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                              const Engine::Vector3& p2, float t);
    static Engine::Vector3 GetPoint(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                    const Engine::Vector3& p2, const Engine::Vector3& p3, float t);
    static Engine::Vector3 GetFirstDerivative(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                              const Engine::Vector3& p2, const Engine::Vector3& p3, float t);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Trims the points to whole curves and gives every joint a mode.
    void Normalise();
    void SetStoredControlPoint(int32_t index, const Engine::Vector3& point);
    Engine::Vector3 ToStored(const Engine::Vector3& worldPoint) const;
    Engine::Vector3 ToWorld(const Engine::Vector3& storedPoint) const;
    int32_t JointOf(int32_t index) const { return (index + 1) / 3; }
    // Maps t in [0, 1] by length share onto the curve-index parameter.
    float Distribute(float t) const;
    // Curve index and fraction for a parameter over the curves (t >= 1 gives the last curve at 1).
    int32_t Locate(float u, float& fraction) const;
    bool ValidIndex(int32_t index) const { return index >= 0 && index < ControlPointCount(); }

    std::vector<Engine::Vector3> m_points;
    std::vector<BezierControlPointMode> m_modes;
    bool m_loop = false;
    bool m_distributedEvaluation = false;
    bool m_isInWorldSpace = false;
    bool m_showDirection = false;
    Engine::Color m_directionColour{0.0f, 1.0f, 0.0f, 1.0f};
    int32_t m_stepsPerCurve = 10;
    float m_directionScale = 0.5f;
    bool m_renderWhenNotSelected = false;

    std::vector<float> m_segmentDistribution; // one share per curve
    std::vector<float> m_cumulativeShares;    // running sums of the shares, for a binary search
};

} // namespace MWGameplay

template <> struct Engine::EnumNames<MWGameplay::Spline::BezierControlPointMode>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"Free", 0}, {"Aligned", 1}, {"Mirrored", 2}};
        return EnumTable{ENTRIES, 3};
    }
};
