/*
 * Serialises a state's name and caches its hash on demand.
 */
#include "framework/gameplay/Animation/AnimationHelperState.h"

#include "platform/core/Hash.h"

namespace MWGameplay
{

void AnimationHelperState::Reflect(Engine::Fields& fields)
{
    fields.Field("animationName", animationName);
    // Reading may replace the name, so the hash of the old one is dropped.
    if (fields.IsReading())
        animationNameHash.reset();
}

int32_t AnimationHelperState::GetAnimNameHash()
{
    if (!animationNameHash)
        animationNameHash = static_cast<int32_t>(Engine::StringHash(animationName));
    return *animationNameHash;
}

} // namespace MWGameplay
