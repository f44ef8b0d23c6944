#include "platform/animation/AnimatorControllerRecords.h"

namespace Engine
{

namespace
{
constexpr EnumEntry PARAMETER_TYPES[] = {
    {"FLOAT", static_cast<int64_t>(AnimatorParameterType::FLOAT)},
    {"INT", static_cast<int64_t>(AnimatorParameterType::INT)},
    {"BOOL", static_cast<int64_t>(AnimatorParameterType::BOOL)},
    {"TRIGGER", static_cast<int64_t>(AnimatorParameterType::TRIGGER)},
};
constexpr EnumEntry CONDITION_MODES[] = {
    {"IF", static_cast<int64_t>(AnimatorConditionMode::IF)},
    {"IF_NOT", static_cast<int64_t>(AnimatorConditionMode::IF_NOT)},
    {"GREATER", static_cast<int64_t>(AnimatorConditionMode::GREATER)},
    {"LESS", static_cast<int64_t>(AnimatorConditionMode::LESS)},
    {"EQUALS", static_cast<int64_t>(AnimatorConditionMode::EQUALS)},
    {"NOT_EQUAL", static_cast<int64_t>(AnimatorConditionMode::NOT_EQUAL)},
};
} // namespace

EnumTable EnumNames<AnimatorParameterType>::Table()
{
    return EnumTable{PARAMETER_TYPES, std::size(PARAMETER_TYPES)};
}

EnumTable EnumNames<AnimatorConditionMode>::Table()
{
    return EnumTable{CONDITION_MODES, std::size(CONDITION_MODES)};
}

const char* AnimatorParameterTypeName(AnimatorParameterType type)
{
    const char* name = EnumNames<AnimatorParameterType>::Table().NameOf(static_cast<int64_t>(type));
    return name ? name : "?";
}

void AnimatorParameter::Reflect(Fields& fields)
{
    fields.Field("name", name);
    fields.Field("type", type);
    fields.Field("defaultFloat", defaultFloat);
    fields.Field("defaultInt", defaultInt);
    fields.Field("defaultBool", defaultBool);
}

void AnimatorCondition::Reflect(Fields& fields)
{
    fields.Field("parameter", parameter);
    fields.Field("mode", mode);
    fields.Field("threshold", threshold);
}

void AnimatorTransition::Reflect(Fields& fields)
{
    fields.Field("destination", destination);
    fields.Field("duration", duration);
    fields.Field("hasExitTime", hasExitTime);
    fields.Field("exitTime", exitTime);
    fields.Field("conditions", conditions);
}

void AnimatorState::Reflect(Fields& fields)
{
    fields.Field("name", name);
    fields.Field("clipLength", clipLength);
    fields.Field("loop", loop);
    fields.Field("speed", speed);
    fields.Field("motion", motion);
    fields.Field("transitions", transitions);
}

void AnimatorLayer::Reflect(Fields& fields)
{
    fields.Field("name", name);
    fields.Field("defaultWeight", defaultWeight);
    fields.Field("defaultState", defaultState);
    fields.Field("states", states);
}

} // namespace Engine
