/*
 * Builds, edits and samples curves of keyframes. The key list stays sorted by time and holds only
 * keys that KeyProblem accepts, and Evaluate depends on both for its binary search and its
 * arithmetic. The constructor and the Linear, EaseInOut and Constant factories go through SetKeys,
 * while AddKey does its own check and sorted insert.
 */
#include "platform/core/AnimationCurve.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

namespace Engine
{

namespace
{

bool EarlierThan(const Keyframe& a, const Keyframe& b)
{
    return a.time < b.time;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    SetKeys(std::move(keys));
}

// The slope comes out the same with the ends swapped, so t0 > t1 still gives the right line once
// SetKeys has sorted the keys.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Keys at one time would give an infinite slope; the curve then simply jumps.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    // With both tangents equal to the slope between the keys, the cubic reduces to a straight
    // line.
    return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return AnimationCurve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value)
{
    return AnimationCurve({Keyframe{t0, value}, Keyframe{t1, value}});
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_keys.empty())
    {
        return 0.0f;
    }
    if (std::isnan(time))
    {
        return time;
    }
    // Right-continuous at every key: where several keys share a time, the last of them counts.
    if (time < m_keys.front().time)
    {
        return m_keys.front().value;
    }
    // Using >= here means upper_bound below always finds a key, and the check above means that key
    // has one before it.
    if (time >= m_keys.back().time)
    {
        return m_keys.back().value;
    }
    // The first key after `time`; the segment starts at the key before it. A zero-length
    // segment (two keys at one time) is never chosen, so it cannot divide by zero.
    const auto right = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    return EvaluateSegment(*std::prev(right), *right, time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& left, const Keyframe& right, float time)
{
    // This has to come before the arithmetic: at the left key h10 is 0, and 0 times an infinite
    // tangent would be NaN.
    if (std::isinf(left.outTangent) || std::isinf(right.inTangent))
    {
        return left.value;
    }
    const float duration = right.time - left.time;
    // Position within the segment, from 0 up to 1. Keys (0, 0) and (2, 10) with flat tangents at
    // time 0.5 give s = 0.25, h01 = 0.15625 and a result of 1.5625.
    const float s = (time - left.time) / duration;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they are scaled by the duration to match s.
    return h00 * left.value + h10 * duration * left.outTangent + h01 * right.value +
           h11 * duration * right.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    if (const char* problem = KeyProblem(key))
    {
        Log::Error(std::string("AnimationCurve::AddKey: the key ") + problem + "; key not added");
        return -1;
    }
    const auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key, EarlierThan);
    // Taken before the insert, which may reallocate and invalidate the iterator.
    const auto index = std::distance(m_keys.begin(), at);
    m_keys.insert(at, key);
    return static_cast<int>(index);
}

// The keys arrive by value, so passing a curve its own Keys() works although m_keys is cleared
// first. Logged indexes are positions in the input, before sorting.
bool AnimationCurve::SetKeys(std::vector<Keyframe> keys, std::string_view source)
{
    m_keys.clear();
    m_keys.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
    {
        if (const char* problem = KeyProblem(keys[i]))
        {
            Log::Error(std::string(source) + ": key " + std::to_string(i) + " " + problem + "; key dropped");
            continue;
        }
        m_keys.push_back(keys[i]);
    }
    // Sorting comes after the filter because a NaN time would break the ordering that the sort
    // requires.
    std::stable_sort(m_keys.begin(), m_keys.end(), EarlierThan);
    return m_keys.size() == keys.size();
}

const char* AnimationCurve::KeyProblem(const Keyframe& key)
{
    if (!std::isfinite(key.time))
    {
        return "has a time that is not a finite number";
    }
    if (!std::isfinite(key.value))
    {
        return "has a value that is not a finite number";
    }
    if (std::isnan(key.inTangent))
    {
        return "has an inTangent that is not a number";
    }
    if (std::isnan(key.outTangent))
    {
        return "has an outTangent that is not a number";
    }
    return nullptr;
}

} // namespace Engine
