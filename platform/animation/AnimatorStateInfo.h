#pragma once
// What an Animator reports about the state a layer is playing (or fading to).

#include "platform/core/Hash.h"

#include <cstdint>
#include <string_view>

namespace Engine
{

struct AnimatorStateInfo
{
    bool valid = false;         // false when the layer plays nothing (or there is no next state)
    uint32_t shortNameHash = 0; // StringHash of the state's name
    uint32_t fullPathHash = 0;  // StringHash of "<layer name>.<state name>"
    // 1 is one full play. It keeps growing past 1 while a looping state loops; a state that
    // does not loop stops at 1.
    float normalizedTime = 0.0f;
    float length = 0.0f; // the clip's length in seconds; 0 when the state has no clip
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const
    {
        const uint32_t hash = StringHash(name);
        return valid && (hash == shortNameHash || hash == fullPathHash);
    }
    // One full play is over, or there is no clip to play (looping states count too).
    bool IsFinished() const { return valid && (normalizedTime >= 1.0f || length <= 0.0f); }
};

} // namespace Engine
