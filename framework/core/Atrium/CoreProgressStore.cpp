/*
 * Forwards each call to the current core's saved values under the key alone, leaving the sub-key
 * empty.
 */
#include "framework/core/Atrium/CoreProgressStore.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"

namespace MWCore
{

int32_t CoreProgressStore::GetInt(std::string_view key, int32_t defaultValue) const
{
    const CoreAccess* core = Atrium::Core();
    return core ? core->GetInt(key, defaultValue) : defaultValue;
}

void CoreProgressStore::SetInt(std::string_view key, int32_t value)
{
    if (CoreAccess* core = Atrium::Core())
        core->SetInt(key, value);
}

// SetInt does not save, so this call must follow it; it saves the core's other buckets as well.
void CoreProgressStore::Save()
{
    if (CoreAccess* core = Atrium::Core())
        core->SaveBucketData();
}

} // namespace MWCore
