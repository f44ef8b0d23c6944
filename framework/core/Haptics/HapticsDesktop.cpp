/*
 * Stands in for a motor by counting each pulse and logging its type number.
 */
#include "framework/core/Haptics/HapticsDesktop.h"

#include "platform/core/Log.h"

#include <string>

void HapticsDesktop::Trigger(int32_t type)
{
    ++m_pulseCount;
    Engine::Log::Debug("Haptics: pulse of type " + std::to_string(type));
}
