#pragma once
// The keyed number of one track over time: linear between keys, the first key's value before
// it and the last key's after it. A stepped curve jumps to each key's value at its time instead.

#include "platform/animation/AnimatorControllerRecords.h"

#include <string>
#include <vector>

namespace Engine
{

class TrackCurve
{
public:
    TrackCurve() = default;
    TrackCurve(std::vector<AnimationKey> keys, bool stepped);

    // Empty when the keys make a curve: at least one, finite, times >= 0 and never decreasing
    // (two keys at the same time make a jump). Otherwise what is wrong with them.
    static std::string Check(const std::vector<AnimationKey>& keys);

    float Evaluate(float seconds) const;
    // The last key's time: how long the curve takes to play once.
    float Duration() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }
    bool Stepped() const { return m_stepped; }

private:
    std::vector<AnimationKey> m_keys;
    bool m_stepped = false;
};

} // namespace Engine
