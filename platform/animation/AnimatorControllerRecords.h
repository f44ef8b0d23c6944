#pragma once
// The plain records an animation controller is authored from: layers of states, the states'
// transitions with their conditions and keyframed tracks, and the parameters the conditions
// read. AnimatorTrackPlayer documents the tracks' authored form.

#include "platform/scene/Fields.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Engine
{

enum class AnimatorParameterType : int32_t
{
    FLOAT,
    INT,
    BOOL,
    TRIGGER,
};

// IF / IF_NOT test a bool or trigger; GREATER / LESS test a float or int; EQUALS / NOT_EQUAL an
// int.
enum class AnimatorConditionMode : int32_t
{
    IF,
    IF_NOT,
    GREATER,
    LESS,
    EQUALS,
    NOT_EQUAL,
};

// What a keyframed track animates on its target. Transform values are local; the rotation is
// the z angle in degrees; GROUP_ALPHA is a CanvasGroup's alpha and COLOR_* a channel of a
// graphic's colour; ACTIVE steps the target's active flag (a value of 0.5 or more is active).
enum class AnimatedProperty : int32_t
{
    LOCAL_POSITION_X,
    LOCAL_POSITION_Y,
    LOCAL_POSITION_Z,
    LOCAL_SCALE_X,
    LOCAL_SCALE_Y,
    LOCAL_SCALE_Z,
    LOCAL_ROTATION_Z,
    GROUP_ALPHA,
    COLOR_R,
    COLOR_G,
    COLOR_B,
    COLOR_A,
    ACTIVE,
};

template <> struct EnumNames<AnimatedProperty>
{
    static EnumTable Table();
};

template <> struct EnumNames<AnimatorParameterType>
{
    static EnumTable Table();
};
template <> struct EnumNames<AnimatorConditionMode>
{
    static EnumTable Table();
};

const char* AnimatorParameterTypeName(AnimatorParameterType type);
const char* AnimatedPropertyName(AnimatedProperty property);

struct AnimatorParameter
{
    std::string name{};
    AnimatorParameterType type = AnimatorParameterType::FLOAT;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false; // also the initial state of a trigger

    void Reflect(Fields& fields);
};

struct AnimatorCondition
{
    std::string parameter{};
    AnimatorConditionMode mode = AnimatorConditionMode::IF;
    float threshold = 0.0f;

    void Reflect(Fields& fields);
};

// Leaves the state it belongs to for `destination` once every condition holds (and, with
// hasExitTime, once the state's normalised time has reached exitTime). Triggers its conditions
// read are consumed when it fires. `duration` is a fraction of the source state's clip length.
struct AnimatorTransition
{
    std::string destination{};
    float duration = 0.0f;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    std::vector<AnimatorCondition> conditions{};

    void Reflect(Fields& fields);
};

struct AnimationKey
{
    float time = 0.0f; // seconds from the start of the state
    float value = 0.0f;

    void Reflect(Fields& fields);
};

// One animated number: the property of the object at `path` below the animator's object ("" is
// the object itself, "Panel/Title" a descendant), keyed over the state's time.
struct AnimationTrack
{
    std::string path{};
    AnimatedProperty property = AnimatedProperty::LOCAL_POSITION_X;
    std::vector<AnimationKey> keys{};

    void Reflect(Fields& fields);
};

struct AnimatorState
{
    // The clip length when none is authored: the longest track's last key, or 1 s without tracks.
    static constexpr float LENGTH_FROM_TRACKS = std::numeric_limits<float>::lowest();

    std::string name{};
    float clipLength = LENGTH_FROM_TRACKS; // seconds of one play at speed 1; 0 means no clip
    bool loop = false;
    float speed = 1.0f;
    // The procedural pose played while the state is current: "idle", "run", "shoot", "jump",
    // "attack", "lie down", or empty for none.
    std::string motion{};
    std::vector<AnimatorTransition> transitions{};
    std::vector<AnimationTrack> tracks{};

    void Reflect(Fields& fields);
};

struct AnimatorLayer
{
    std::string name = "Base Layer";
    float defaultWeight = 1.0f;
    std::string defaultState{}; // empty: the first state
    std::vector<AnimatorState> states{};

    void Reflect(Fields& fields);
};

} // namespace Engine
