/*
 * Binds the scaling and dead-zone settings to their field names, for controls that embed them.
 */
#include "framework/gameplay/Input/VirtualControlSettings.h"

#include "platform/scene/Fields.h"

namespace MWGameplay
{

void VirtualControlSettings::Reflect(Engine::Fields& fields)
{
    fields.Field("outputScale", outputScale);
    fields.Field("deadZoneMin", deadZoneMin);
    fields.Field("deadZoneMax", deadZoneMax);
}

} // namespace MWGameplay
