#pragma once
// Debug drawing for developers: lines, wire boxes and wire spheres in world space, in the
// current colour and through the current matrix. Calls made while gizmos are enabled are
// collected for the frame and drawn over the main camera's view at the frame's render step,
// then dropped; calls while disabled cost nothing. Off by default; a world reset turns them off
// and restores the colour (white) and the matrix (identity).

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/render/RenderTypes.h"

#include <vector>

namespace Engine
{

class Gizmos
{
public:
    static constexpr int32_t CIRCLE_SEGMENTS = 24;
    // A frame collects at most this many lines; more are dropped with one warning per frame.
    static constexpr size_t MAX_LINES = 200000;

    static bool Enabled() { return s_enabled; }
    static void SetEnabled(bool enabled);
    static const Color& GetColor() { return s_color; }
    static void SetColor(const Color& color) { s_color = color; }
    static const Matrix4x4& GetMatrix() { return s_matrix; }
    static void SetMatrix(const Matrix4x4& matrix) { s_matrix = matrix; }

    static void DrawLine(const Vector3& from, const Vector3& to);
    static void DrawRay(const Vector3& from, const Vector3& direction) { DrawLine(from, from + direction); }
    static void DrawWireCube(const Vector3& center, const Vector3& size);
    // Three great circles, about the X, Y and Z axes.
    static void DrawWireSphere(const Vector3& center, float radius);

    // This frame's lines, two vertices each, in world space.
    static const std::vector<ColoredVertex>& Lines() { return s_lines; }
    // Drops the frame's lines (the render system, after drawing).
    static void EndFrame();
    static void ResetState();

private:
    static void AddWorldLine(const Vector3& from, const Vector3& to);

    static inline bool s_enabled = false;
    static inline bool s_warned = false;
    static inline Color s_color = Color::WHITE;
    static inline Matrix4x4 s_matrix{1.0f};
    static inline std::vector<ColoredVertex> s_lines;
};

} // namespace Engine
