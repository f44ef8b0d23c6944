/*
 * Reflects the pop-up template's path as an authored field, after the base asset's own fields.
 */
#include "framework/core/UI/CoreUISettings.h"

#include "platform/scene/Fields.h"

namespace MWCore
{

void CoreUISettings::Reflect(Engine::Fields& fields)
{
    SettingsAsset::Reflect(fields);
    fields.Field("m_popUpInfoTemplate", m_popUpInfoTemplate);
}

} // namespace MWCore
