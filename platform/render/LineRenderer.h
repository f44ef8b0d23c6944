#pragma once
// A line through a list of points, drawn as a flat ribbon that turns to face the camera, with a
// width and a colour that change along its length (from start to end; the width curve, when it
// has keys, is read at the fraction of the length and scaled by the width multiplier). Points are
// in world space, or in the object's local space when UseWorldSpace is off. A line with fewer
// than two points draws nothing. Drawn unlit with its material's colour as a tint.

#include "platform/core/AnimationCurve.h"
#include "platform/core/Color.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <span>
#include <vector>

namespace Engine
{

class RenderSystem;

class LineRenderer : public Behaviour
{
public:
    void Reflect(Fields& fields) override;

    size_t PositionCount() const { return m_positions.size(); }
    void SetPositionCount(size_t count) { m_positions.resize(count, Vector3(0.0f)); }
    // The point at `index`, or zero outside the list.
    Vector3 GetPosition(size_t index) const;
    void SetPosition(size_t index, const Vector3& position); // ignored outside the list
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& Positions() const { return m_positions; }

    bool UseWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

    float StartWidth() const { return m_startWidth; }
    float EndWidth() const { return m_endWidth; }
    void SetStartWidth(float width);
    void SetEndWidth(float width);
    void SetWidth(float width)
    {
        SetStartWidth(width);
        SetEndWidth(width);
    }
    const AnimationCurve& WidthCurve() const { return m_widthCurve; }
    void SetWidthCurve(AnimationCurve curve) { m_widthCurve = std::move(curve); }
    float WidthMultiplier() const { return m_widthMultiplier; }
    void SetWidthMultiplier(float multiplier) { m_widthMultiplier = multiplier; }
    // The width at a fraction of the length, never negative.
    float WidthAt(float fraction) const;

    const Color& StartColor() const { return m_startColor; }
    const Color& EndColor() const { return m_endColor; }
    void SetStartColor(const Color& color) { m_startColor = color; }
    void SetEndColor(const Color& color) { m_endColor = color; }

    Material* SharedMaterial() const { return m_material.Get(); }
    void SetSharedMaterial(Material* material);
    // The material drawn with: the assigned one, or an unlit default.
    const Material* DrawnMaterial() const;

    // Appends the ribbon's triangles (three vertices each) as seen from `eye` (for orthographic
    // views, pass the camera's forward axis as `viewDirection` and orthographic = true).
    void AppendRibbon(const Vector3& eye, const Vector3& viewDirection, bool orthographic,
                      std::vector<ColoredVertex>& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    size_t m_systemSlot = 0; // where the render system keeps it

    Vector3 WorldPoint(size_t index) const;

    std::vector<Vector3> m_positions;
    bool m_useWorldSpace = true;
    bool m_loop = false;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    AnimationCurve m_widthCurve;
    float m_widthMultiplier = 1.0f;
    Color m_startColor = Color::WHITE;
    Color m_endColor = Color::WHITE;
    AssetRef<Material> m_material;
};

} // namespace Engine
