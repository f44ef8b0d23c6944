/*
 * Passes an animation curve through field reflection by way of a temporary list of key records,
 * which Fields can handle as an ordinary vector of nested records.
 */
#include "platform/scene/CurveField.h"

#include <vector>

namespace Engine
{

namespace
{
struct KeyRecord
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    void Reflect(Fields& fields)
    {
        fields.Field("time", time);
        fields.Field("value", value);
        fields.Field("inTangent", inTangent);
        fields.Field("outTangent", outTangent);
    }
};
} // namespace

void ReflectCurve(Fields& fields, std::string_view name, AnimationCurve& curve, std::string_view source)
{
    std::vector<KeyRecord> keys;
    // Filled when reading too, so a reader that leaves an absent field alone hands the curve its
    // own keys back.
    for (const Keyframe& k : curve.Keys())
        keys.push_back(KeyRecord{k.time, k.value, k.inTangent, k.outTangent});
    fields.Field(name, keys);
    // Writing ends here, leaving the curve untouched.
    if (!fields.IsReading())
        return;
    std::vector<Keyframe> frames;
    frames.reserve(keys.size());
    for (const KeyRecord& k : keys)
        frames.push_back(Keyframe{k.time, k.value, k.inTangent, k.outTangent});
    curve.SetKeys(std::move(frames), source);
}

} // namespace Engine
