#pragma once
// Stand-in for skinned animation: a state's motion name moves a child transform named "Body"
// (if the animated object has one) as a simple function of the state's normalised time. It
// shows what a unit is doing; game logic depends only on the states' timing, never on this.
//
//   idle      still                     shoot     kicks back at the start of every loop
//   run       bobs and leans forward    jump      one hop over the clip
//   attack    lunges forward and back   lie down  lies flat on its back

#include "platform/core/MathTypes.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <string_view>

namespace Engine
{

enum class ProceduralMotion : int32_t
{
    NONE,
    IDLE,
    RUN,
    SHOOT,
    JUMP,
    ATTACK,
    LIE_DOWN,
};

class ProceduralPose
{
public:
    static constexpr const char* BODY_CHILD = "Body";

    struct Offset
    {
        Vector3 position{};    // added to the body's rest position (local)
        Vector3 eulerAngles{}; // degrees, turned after the body's rest rotation
        friend bool operator==(const Offset&, const Offset&) = default;
    };

    // Case, spaces and underscores are ignored ("Lie Down", "lie_down"). An empty name is NONE;
    // an unknown one sets `known` false and gives NONE.
    static ProceduralMotion MotionFromName(std::string_view name, bool& known);
    static Offset Evaluate(ProceduralMotion motion, float normalizedTime);
    static Offset Blend(const Offset& from, const Offset& to, float weight);

    // Finds the body under `root` and remembers its rest pose.
    void Bind(Transform* root);
    // Poses the body; writes only when the offset changed.
    void Apply(const Offset& offset);
    // Puts the body back in its rest pose.
    void Restore();
    bool HasBody() const { return m_body.IsAlive(); }

private:
    Ref<Transform> m_body;
    Vector3 m_restPosition{};
    Quaternion m_restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Offset m_applied;
};

} // namespace Engine
