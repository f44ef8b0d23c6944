#pragma once
// The plain records an animation controller is authored from: layers of states, the states'
// transitions with their conditions, and the parameters those conditions read.

#include "platform/scene/Fields.h"

#include <cstdint>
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

template <> struct EnumNames<AnimatorParameterType>
{
    static EnumTable Table();
};
template <> struct EnumNames<AnimatorConditionMode>
{
    static EnumTable Table();
};

const char* AnimatorParameterTypeName(AnimatorParameterType type);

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

struct AnimatorState
{
    std::string name{};
    float clipLength = 1.0f; // seconds of one play at speed 1; 0 means no clip
    bool loop = false;
    float speed = 1.0f;
    // The procedural pose played while the state is current: "idle", "run", "shoot", "jump",
    // "attack", "lie down", or empty for none.
    std::string motion{};
    std::vector<AnimatorTransition> transitions{};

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
