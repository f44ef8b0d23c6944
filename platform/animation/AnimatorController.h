#pragma once
// An animation controller: the layers, states and parameters an Animator plays. Authored as a
// settings asset (Resources/<path>.asset.json) or filled in code; an Animator copies what it
// needs when it binds, so later edits take effect at its next Rebind.

#include "platform/animation/AnimatorControllerRecords.h"
#include "platform/assets/SettingsAsset.h"

#include <string>
#include <vector>

namespace Engine
{

class AnimatorController : public SettingsAsset
{
public:
    AnimatorController() = default;
    AnimatorController(std::vector<AnimatorLayer> layers, std::vector<AnimatorParameter> parameters)
        : m_layers(std::move(layers)), m_parameters(std::move(parameters))
    {
    }

    void Reflect(Fields& fields) override;

    // A name for messages: the resource path, or "(made in code)".
    std::string DisplayName() const;

    std::vector<AnimatorLayer> m_layers;
    std::vector<AnimatorParameter> m_parameters;
};

} // namespace Engine
