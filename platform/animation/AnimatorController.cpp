/*
 * Lists a controller's layers and parameters for reflection, after the base asset's fields, and
 * supplies its name for log messages.
 */
#include "platform/animation/AnimatorController.h"

namespace Engine
{

void AnimatorController::Reflect(Fields& fields)
{
    SettingsAsset::Reflect(fields);
    fields.Field("m_layers", m_layers);
    fields.Field("m_parameters", m_parameters);
}

std::string AnimatorController::DisplayName() const
{
    return ResourcePath().empty() ? std::string("(made in code)") : ResourcePath();
}

} // namespace Engine
