#pragma once
// The built-in shaders, by the names materials use, and the shader property ids.
//
// A material may name any shader; names the engine does not know render as LIT (and keep their
// name, which is what game code compares). What each kind draws:
//   LIT                flat-shaded, lit by the sun and the ambient light, shadows and fog
//   PAINT              LIT, with the part of the mesh below "_FillAmount" (0 at the bottom of
//                      the mesh's bounds, 1 at the top; clamped) painted in "_FillColor"
//   UNLIT              the main colour, no light
//   UNLIT_TRANSPARENT  the main colour alpha-blended, depth-tested but not written, drawn after
//                      the opaque queue; "_ZBias" pulls it towards the camera (debug drawing)
//   PARTICLE           soft round billboards, alpha-blended

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{

enum class ShaderKind : int32_t
{
    LIT = 0,
    PAINT = 1,
    UNLIT = 2,
    UNLIT_TRANSPARENT = 3,
    PARTICLE = 4,
};

class Shader
{
public:
    static constexpr int32_t QUEUE_GEOMETRY = 2000;
    static constexpr int32_t QUEUE_TRANSPARENT = 3000;
    // Queues from here on are drawn after the opaque ones, blended, back to front.
    static constexpr int32_t QUEUE_FIRST_TRANSPARENT = 2501;

    // The built-in shader of that name, or null.
    static const Shader* Find(std::string_view name);
    // How a shader name renders (LIT for unknown names).
    static ShaderKind KindOf(std::string_view name);

    // A process-wide id per property name, stable for the process's life (ids stay valid across
    // world resets). Never 0 or negative for a name; the empty name gets 0.
    static int32_t PropertyToID(std::string_view name);
    // The name of an id; empty for an unknown id.
    static const std::string& PropertyName(int32_t id);

    const std::string& Name() const { return m_name; }
    ShaderKind Kind() const { return m_kind; }
    int32_t RenderQueue() const { return m_renderQueue; }

    Shader(std::string name, ShaderKind kind, int32_t queue)
        : m_name(std::move(name)), m_kind(kind), m_renderQueue(queue)
    {
    }

private:
    std::string m_name;
    ShaderKind m_kind;
    int32_t m_renderQueue;
};

// The property names the built-in shaders read.
struct ShaderProperties
{
    static constexpr std::string_view COLOR = "_Color";
    static constexpr std::string_view BASE_COLOR = "_BaseColor"; // another name for _Color
    static constexpr std::string_view FILL_AMOUNT = "_FillAmount";
    static constexpr std::string_view FILL_COLOR = "_FillColor";
    static constexpr std::string_view Z_BIAS = "_ZBias";
};

} // namespace Engine
