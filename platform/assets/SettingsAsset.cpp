/*
 * Gives settings assets a base whose Reflect lists no fields.
 */
#include "platform/assets/SettingsAsset.h"

namespace Engine
{

SettingsAsset::~SettingsAsset() = default;

void SettingsAsset::Reflect(Fields&) {}

} // namespace Engine
