/*
 * Connects the animation controller's enums and plain records to the text names used in authored
 * data. Each record's Reflect passes its members to a Fields object under string keys, and the
 * vectors among them lead from a layer to its states, then to transitions and tracks, then to
 * conditions and keys. The constant tables pair enumerator names with values and are served
 * through the EnumNames specialisations, which the two name functions also use for messages.
 */
#include "platform/animation/AnimatorControllerRecords.h"

namespace Engine
{

namespace
{
// Values are taken from the enumerators, so reordering the enum keeps this table right. A new
// enumerator needs an entry here, or AnimatorParameterTypeName gives "?" for it.
constexpr EnumEntry PARAMETER_TYPES[] = {
    {"FLOAT", static_cast<int64_t>(AnimatorParameterType::FLOAT)},
    {"INT", static_cast<int64_t>(AnimatorParameterType::INT)},
    {"BOOL", static_cast<int64_t>(AnimatorParameterType::BOOL)},
    {"TRIGGER", static_cast<int64_t>(AnimatorParameterType::TRIGGER)},
};
// The strings are what controllers are written with, so changing one changes the authored format.
// Note that EQUALS ends in S and NOT_EQUAL does not.
constexpr EnumEntry CONDITION_MODES[] = {
    {"IF", static_cast<int64_t>(AnimatorConditionMode::IF)},
    {"IF_NOT", static_cast<int64_t>(AnimatorConditionMode::IF_NOT)},
    {"GREATER", static_cast<int64_t>(AnimatorConditionMode::GREATER)},
    {"LESS", static_cast<int64_t>(AnimatorConditionMode::LESS)},
    {"EQUALS", static_cast<int64_t>(AnimatorConditionMode::EQUALS)},
    {"NOT_EQUAL", static_cast<int64_t>(AnimatorConditionMode::NOT_EQUAL)},
};
constexpr EnumEntry ANIMATED_PROPERTIES[] = {
    {"LOCAL_POSITION_X", static_cast<int64_t>(AnimatedProperty::LOCAL_POSITION_X)},
    {"LOCAL_POSITION_Y", static_cast<int64_t>(AnimatedProperty::LOCAL_POSITION_Y)},
    {"LOCAL_POSITION_Z", static_cast<int64_t>(AnimatedProperty::LOCAL_POSITION_Z)},
    {"LOCAL_SCALE_X", static_cast<int64_t>(AnimatedProperty::LOCAL_SCALE_X)},
    {"LOCAL_SCALE_Y", static_cast<int64_t>(AnimatedProperty::LOCAL_SCALE_Y)},
    {"LOCAL_SCALE_Z", static_cast<int64_t>(AnimatedProperty::LOCAL_SCALE_Z)},
    {"LOCAL_ROTATION_Z", static_cast<int64_t>(AnimatedProperty::LOCAL_ROTATION_Z)},
    {"GROUP_ALPHA", static_cast<int64_t>(AnimatedProperty::GROUP_ALPHA)},
    {"COLOR_R", static_cast<int64_t>(AnimatedProperty::COLOR_R)},
    {"COLOR_G", static_cast<int64_t>(AnimatedProperty::COLOR_G)},
    {"COLOR_B", static_cast<int64_t>(AnimatedProperty::COLOR_B)},
    {"COLOR_A", static_cast<int64_t>(AnimatedProperty::COLOR_A)},
    {"ACTIVE", static_cast<int64_t>(AnimatedProperty::ACTIVE)},
};
} // namespace

EnumTable EnumNames<AnimatedProperty>::Table()
{
    return EnumTable{ANIMATED_PROPERTIES, std::size(ANIMATED_PROPERTIES)};
}

const char* AnimatedPropertyName(AnimatedProperty property)
{
    const char* name = EnumNames<AnimatedProperty>::Table().NameOf(static_cast<int64_t>(property));
    // The fallback keeps the result non-null, which AnimatorTrackPlayer::BindState relies on when
    // it appends the name to a std::string.
    return name ? name : "?";
}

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
    // The three defaults are passed whatever the type is, and AnimatorParameterValue::Restore
    // likewise copies all three.
    fields.Field("defaultFloat", defaultFloat);
    fields.Field("defaultInt", defaultInt);
    fields.Field("defaultBool", defaultBool);
}

void AnimatorCondition::Reflect(Fields& fields)
{
    fields.Field("parameter", parameter);
    fields.Field("mode", mode);
    // Passed for IF and IF_NOT too, although AnimatorLayerPlayback::Holds does not read it for
    // those modes.
    fields.Field("threshold", threshold);
}

void AnimatorTransition::Reflect(Fields& fields)
{
    // The destination is a state name here; the runtime transition holds an index into the same
    // layer instead.
    fields.Field("destination", destination);
    fields.Field("duration", duration);
    fields.Field("hasExitTime", hasExitTime);
    fields.Field("exitTime", exitTime);
    fields.Field("conditions", conditions);
}

void AnimationKey::Reflect(Fields& fields)
{
    fields.Field("time", time);
    fields.Field("value", value);
}

void AnimationTrack::Reflect(Fields& fields)
{
    fields.Field("path", path);
    fields.Field("property", property);
    // Key order is not checked at this point; AnimatorTrackPlayer::BindState runs
    // TrackCurve::Check on the keys and drops a track that fails.
    fields.Field("keys", keys);
}

void AnimatorState::Reflect(Fields& fields)
{
    fields.Field("name", name);
    // A value still equal to LENGTH_FROM_TRACKS tells BindState to derive the length from the
    // tracks, which leaves 0 free to mean no clip.
    fields.Field("clipLength", clipLength);
    fields.Field("loop", loop);
    fields.Field("speed", speed);
    fields.Field("motion", motion);
    fields.Field("transitions", transitions);
    fields.Field("tracks", tracks);
}

void AnimatorLayer::Reflect(Fields& fields)
{
    fields.Field("name", name);
    fields.Field("defaultWeight", defaultWeight);
    fields.Field("defaultState", defaultState);
    fields.Field("states", states);
}

} // namespace Engine
