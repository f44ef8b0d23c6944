/*
 * Checks a list of keys and samples it at a given time. The constructor stores keys as given,
 * while Evaluate's binary search relies on the time order that Check tests for.
 */
#include "platform/animation/TrackCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

TrackCurve::TrackCurve(std::vector<AnimationKey> keys, bool stepped)
    : m_keys(std::move(keys)), m_stepped(stepped)
{
}

std::string TrackCurve::Check(const std::vector<AnimationKey>& keys)
{
    if (keys.empty())
        return "it has no keys";
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const AnimationKey& key = keys[i];
        const std::string which = "key " + std::to_string(i);
        // Tested first because comparisons with NaN are false, so a NaN time would pass the order
        // checks below.
        if (!std::isfinite(key.time) || !std::isfinite(key.value))
            return which + " is not finite";
        if (key.time < 0.0f)
            return which + " is before the state's start";
        if (i > 0 && key.time < keys[i - 1].time)
            return which + " comes before the key ahead of it";
    }
    return {};
}

float TrackCurve::Evaluate(float seconds) const
{
    if (m_keys.empty())
        return 0.0f;
    // The first key after `seconds`; keys sharing its time jump at once.
    const auto after = std::upper_bound(m_keys.begin(), m_keys.end(), seconds,
                                        [](float t, const AnimationKey& key) { return t < key.time; });
    if (after == m_keys.begin())
        return m_keys.front().value;
    // For keys at times 0, 1, 1 and 2, sampling at 1 picks the second key at 1.
    const AnimationKey& from = *(after - 1);
    if (after == m_keys.end() || m_stepped)
        return from.value;
    const AnimationKey& to = *after;
    const float span = to.time - from.time; // > 0: `to` is strictly after `seconds` >= from.time
    // From 10 at 1 s to 20 at 3 s, sampling at 2 s gives 10 + 10 * 0.5 = 15.
    return from.value + (to.value - from.value) * ((seconds - from.time) / span);
}

} // namespace Engine
