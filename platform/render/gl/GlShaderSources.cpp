/*
 * Holds the GLSL text of the GL programs as vertex and fragment pairs; each pair must agree on the
 * names and types of the variables passed between its stages. Meshes go from instance matrix to
 * world position, which then feeds the sun lighting, the shadow lookup and the fog. The two fogged
 * fragment shaders are joined from ordinary and raw literals, because a macro is not expanded
 * inside a raw string. Their #version line comes before the macro, since GLSL requires it ahead of
 * all other code.
 */
#include "platform/render/gl/GlShaderSources.h"

namespace Engine::GlShaderSources
{

// Fog shared by the lit and the unlit programs: u_fogMode 0 none, 1 linear, 2 exponential,
// 3 exponential squared; u_fogParams = (start, end, density).
#define SQUAD_GLSL_FOG                                                                                       \
    "uniform int u_fogMode;\n"                                                                               \
    "uniform vec3 u_fogColor;\n"                                                                             \
    "uniform vec3 u_fogParams;\n"                                                                            \
    "vec3 ApplyFog(vec3 color, float distance) {\n"                                                          \
    "    if (u_fogMode == 0) return color;\n"                                                                \
    "    float f;\n"                                                                                         \
    "    if (u_fogMode == 1) f = (u_fogParams.y - distance) / max(u_fogParams.y - u_fogParams.x, 1e-3);\n"   \
    "    else if (u_fogMode == 2) f = exp(-u_fogParams.z * distance);\n"                                     \
    "    else { float d = u_fogParams.z * distance; f = exp(-d * d); }\n"                                    \
    "    return mix(u_fogColor, color, clamp(f, 0.0, 1.0));\n"                                               \
    "}\n"

// The model matrix arrives as four columns, one set per instance. v_localY is taken before that
// matrix is applied, so the paint fill is measured along the mesh's own y axis and turns with it.
// With u_fillRange (0, 2), u_fillAmount 0.5 and a local y of 1, height is 0.5: that is filled, and
// above 0.47, so it lies in the lighter band. v_shadow stays undivided here; the fragment shader
// divides by w and maps -1..1 to 0..1.
const char* const MESH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
uniform mat4 u_viewProjection;
uniform mat4 u_shadowViewProjection;
out vec3 v_world;
out vec4 v_color;
out vec4 v_shadow;
out float v_localY;
void main() {
    vec4 world = mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_color = a_color;
    v_shadow = u_shadowViewProjection * world;
    v_localY = a_position.y;
    gl_Position = u_viewProjection * world;
}
)";

// Flat shading: the face normal comes from the screen-space slopes of the world position, so
// every triangle is lit as one facet whatever the mesh's normals say.
const char* const MESH_FRAGMENT = "#version 330 core\n"
                                  "in vec3 v_world;\n"
                                  "in vec4 v_color;\n"
                                  "in vec4 v_shadow;\n"
                                  "in float v_localY;\n"
                                  "uniform vec4 u_color;\n"
                                  "uniform int u_mode; // 0 lit, 1 paint, 2 unlit\n"
                                  "uniform vec3 u_sunDirection;\n"
                                  "uniform vec3 u_sunColor;\n"
                                  "uniform vec3 u_ambient;\n"
                                  "uniform vec3 u_cameraPosition;\n"
                                  "uniform vec3 u_cameraForward;\n"
                                  "uniform int u_orthographic;\n"
                                  "uniform sampler2DShadow u_shadowMap;\n"
                                  "uniform int u_shadowTaps; // 0 none, 1 hard, 3 soft (3 x 3)\n"
                                  "uniform float u_shadowStrength;\n"
                                  "uniform float u_shadowTexel;\n"
                                  "uniform float u_fillAmount;\n"
                                  "uniform vec4 u_fillColor;\n"
                                  "uniform vec2 u_fillRange;\n" SQUAD_GLSL_FOG
                                  R"(out vec4 o_color;
float Shadow(float facing) {
    if (u_shadowTaps == 0) return 1.0;
    vec3 p = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0004 + 0.0012 * (1.0 - facing);
    if (u_shadowTaps == 1) return texture(u_shadowMap, vec3(p.xy, p.z - bias));
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += texture(u_shadowMap, vec3(p.xy + vec2(x, y) * u_shadowTexel, p.z - bias));
    return lit / 9.0;
}
void main() {
    vec3 base = u_color.rgb * v_color.rgb;
    if (u_mode == 1) {
        float height = (v_localY - u_fillRange.x) / max(u_fillRange.y - u_fillRange.x, 1e-5);
        float level = clamp(u_fillAmount, 0.0, 1.0);
        if (level > 0.0 && height <= level) {
            base = u_fillColor.rgb * v_color.rgb;
            // A lighter band marks the surface of the fill.
            if (level < 1.0 && height > level - 0.03) base = mix(base, vec3(1.0), 0.35);
        }
    }
    float distance = length(u_cameraPosition - v_world);
    if (u_mode == 2) {
        o_color = vec4(ApplyFog(base, distance), u_color.a * v_color.a);
        return;
    }
    vec3 normal = normalize(cross(dFdx(v_world), dFdy(v_world)));
    vec3 toEye = u_orthographic == 1 ? -u_cameraForward : u_cameraPosition - v_world;
    if (dot(normal, toEye) < 0.0) normal = -normal;
    float facing = max(dot(normal, -u_sunDirection), 0.0);
    float shadow = mix(1.0, Shadow(facing), u_shadowStrength);
    vec3 sky = u_ambient * (0.8 + 0.2 * normal.y);
    vec3 color = base * (sky + u_sunColor * facing * shadow);
    o_color = vec4(ApplyFog(color, distance), u_color.a * v_color.a);
}
)";

// Places vertices with the same matrix columns and locations as MESH_VERTEX, so the stored depths
// match the surfaces tested later. That holds only if u_viewProjection here is the matrix the mesh
// program receives as u_shadowViewProjection.
const char* const SHADOW_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
uniform mat4 u_viewProjection;
void main() {
    gl_Position = u_viewProjection * (mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0));
}
)";

// Empty because depth is written from gl_Position without any shader output. The offset that keeps
// a surface from shadowing itself is applied on lookup in MESH_FRAGMENT: 0.0004 where it faces the
// sun, rising to 0.0016 where it is edge-on.
const char* const SHADOW_FRAGMENT = R"(#version 330 core
void main() {}
)";

// There is no model matrix, so positions must already be in world space. v_world is passed on only
// to measure the fog distance.
const char* const COLORED_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec4 v_color;
out vec3 v_world;
void main() {
    v_color = a_color;
    v_world = a_position;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Fog changes the colour and leaves alpha alone, so a distant transparent ribbon stays as
// transparent as a near one. With linear fog from 10 to 50, a point 20 away gets f = (50 - 20) /
// 40 = 0.75 and keeps three quarters of its own colour.
const char* const COLORED_FRAGMENT = "#version 330 core\n"
                                     "in vec4 v_color;\n"
                                     "in vec3 v_world;\n"
                                     "uniform vec4 u_tint;\n"
                                     "uniform vec3 u_cameraPosition;\n" SQUAD_GLSL_FOG
                                     R"(out vec4 o_color;
void main() {
    vec4 color = v_color * u_tint;
    o_color = vec4(ApplyFog(color.rgb, length(u_cameraPosition - v_world)), color.a);
}
)";

// Builds each quad along the camera's right and up axes so that it faces the viewer. With corners
// at -1 and 1, the 0.5 makes w the full width: size 2 moves corner (1, 1) by 1 right and 1 up.
// Locations 4 and 5 carry other data here than in the mesh program, so the two need different
// vertex array setups.
const char* const PARTICLE_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 a_corner;
layout(location = 4) in vec4 a_positionSize;
layout(location = 5) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_corner;
out vec4 v_color;
void main() {
    vec3 world = a_positionSize.xyz + (u_cameraRight * a_corner.x + u_cameraUp * a_corner.y) * (0.5 * a_positionSize.w);
    v_corner = a_corner;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// Turns the square quad into a soft disc: full strength up to radius 0.75, half at 0.875 and
// nothing from 1 outwards, which cuts off the corners. The discard drops fragments with an alpha
// of about one 8-bit step (1/255) or less; they would barely show, yet could still write depth if
// depth writes were on.
const char* const PARTICLE_FRAGMENT = R"(#version 330 core
in vec2 v_corner;
in vec4 v_color;
uniform vec4 u_tint;
out vec4 o_color;
void main() {
    float edge = 1.0 - smoothstep(0.75, 1.0, length(v_corner));
    vec4 color = v_color * u_tint;
    if (edge * color.a <= 0.004) discard;
    o_color = vec4(color.rgb, color.a * edge);
}
)";

// Maps pixels to clip space: on a screen 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5. y is
// not flipped, so 0 lands on the bottom edge of clip space. u_screenSize must not be zero in
// either direction.
const char* const OVERLAY_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// There is no untextured path, so a plain coloured shape has to sample a white texel.
const char* const OVERLAY_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

#undef SQUAD_GLSL_FOG

} // namespace Engine::GlShaderSources
