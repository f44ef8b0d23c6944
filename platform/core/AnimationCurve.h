#pragma once
// A designer-made curve of keyframes. Between two keys the value follows a cubic Hermite
// segment shaped by the left key's out tangent and the right key's in tangent; before the
// first key and after the last the curve holds that key's value. An infinite tangent on either
// side of a segment makes it a step that holds the left value until the right key.

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine
{

struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    // Slopes in value per unit of time, entering and leaving the key.
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve
{
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1), constant outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-shaped move from (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The same value everywhere, with keys at t0 and t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    // An empty curve gives 0 everywhere; a single key gives its value everywhere. At a time held
    // by several keys the last of them counts. A NaN time gives NaN. Allocation-free and
    // logarithmic in the number of keys.
    float Evaluate(float time) const;

    // Inserts the key in time order, after any keys at the same time (two keys at one time
    // make a jump). Returns its index, or -1 with an error logged if the key is not valid.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }

    // Authored data: the keys in time order. SetKeys sorts them (stable, so keys at one time
    // keep their order) and drops invalid keys with an error naming `source` and the key's
    // index. Returns false if any key was dropped.
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    bool SetKeys(std::vector<Keyframe> keys, std::string_view source = "AnimationCurve");

    size_t Length() const { return m_keys.size(); }

private:
    // Valid keys have a finite time and value; tangents may be infinite (a step) but not NaN.
    // Returns what is wrong with the key, or nullptr if nothing is.
    static const char* KeyProblem(const Keyframe& key);
    static float EvaluateSegment(const Keyframe& left, const Keyframe& right, float time);

    std::vector<Keyframe> m_keys;
};

} // namespace Engine
