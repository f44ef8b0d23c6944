#pragma once
// Marks a text field that holds an animation state name, so that editing tools can offer the
// states of the right controller instead of free text. It names the animator controller asset,
// or the field of the same component that holds the controller. The game never reads it.

#include "framework/gameplay/Math/FieldAttribute.h"

#include <string>
#include <utility>

class AnimatorStateAttribute final : public MWGameplay::FieldAttribute
{
public:
    explicit AnimatorStateAttribute(std::string assetOrField) : animatorAssetOrField(std::move(assetOrField))
    {
    }

    // An asset path ("Animations/Soldier") or a field name ("m_animator").
    std::string animatorAssetOrField;
};
