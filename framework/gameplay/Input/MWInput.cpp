/*
 * Answers per-finger button queries by forwarding them to the core, which is looked up on each
 * call; no pointer to it is kept here, and a null core reads as false.
 */
#include "framework/gameplay/Input/MWInput.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"

namespace MWGameplay
{

bool MWInput::GetMouseButtonDown(int32_t fingerIndex)
{
    const MWCore::CoreAccess* core = MWCore::Atrium::Core();
    return core && core->GetMouseButtonDown(fingerIndex);
}

bool MWInput::GetMouseButton(int32_t fingerIndex)
{
    const MWCore::CoreAccess* core = MWCore::Atrium::Core();
    return core && core->GetMouseButton(fingerIndex);
}

bool MWInput::GetMouseButtonUp(int32_t fingerIndex)
{
    const MWCore::CoreAccess* core = MWCore::Atrium::Core();
    return core && core->GetMouseButtonUp(fingerIndex);
}

} // namespace MWGameplay
