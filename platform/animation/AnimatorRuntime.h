#pragma once
// What an Animator keeps from its controller once bound: states, transitions and parameters
// resolved to indices and hashes, so that evaluation never looks anything up by name.

#include "platform/animation/AnimatorControllerRecords.h"
#include "platform/animation/ProceduralPose.h"
#include "platform/animation/TrackCurve.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

struct AnimatorRuntimeCondition
{
    uint32_t parameter; // index into the animator's parameters
    AnimatorConditionMode mode;
    float threshold;
};

struct AnimatorRuntimeTransition
{
    int32_t destination; // state index in the same layer
    float duration;      // fraction of the source state's length
    bool hasExitTime;
    float exitTime;
    std::vector<AnimatorRuntimeCondition> conditions;
};

// A state's track, bound: the animator's target slot it drives and its keys.
struct AnimatorRuntimeCurve
{
    uint32_t target; // index into the animator's track targets
    TrackCurve curve;
};

struct AnimatorRuntimeState
{
    std::string name;
    uint32_t nameHash = 0;
    uint32_t fullPathHash = 0;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    ProceduralMotion motion = ProceduralMotion::NONE;
    std::vector<AnimatorRuntimeTransition> transitions;
    std::vector<AnimatorRuntimeCurve> curves;
};

struct AnimatorParameterValue
{
    AnimatorParameter definition;
    uint32_t hash = 0;
    float floatValue = 0.0f;
    int32_t intValue = 0;
    bool boolValue = false; // bools and triggers

    void Restore()
    {
        floatValue = definition.defaultFloat;
        intValue = definition.defaultInt;
        boolValue = definition.defaultBool;
    }
};

} // namespace Engine
