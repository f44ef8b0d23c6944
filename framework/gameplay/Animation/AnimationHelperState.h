#pragma once
// One animation state an AnimatorHelper knows: its name in the controller, and the
// controller's hash of that name, worked out the first time it is needed.

#include "platform/scene/Fields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace MWGameplay
{

class AnimationHelperState
{
public:
    AnimationHelperState() = default;
    explicit AnimationHelperState(std::string name) : animationName(std::move(name)) {}

    void Reflect(Engine::Fields& fields);

    // The controller's hash of animationName (Engine::StringHash, as a signed 32-bit number).
    int32_t GetAnimNameHash();
    const std::string& ToString() const { return animationName; }

    std::string animationName;
    // Empty until first needed (any number is a possible hash, so none is kept apart).
    std::optional<int32_t> animationNameHash;
};

} // namespace MWGameplay
