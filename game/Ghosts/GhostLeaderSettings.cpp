#include "game/Ghosts/GhostLeaderSettings.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "game/Core/Mallow.h"
#include "game/Ghosts/BucketGhosts.h"

#include <memory>

namespace
{
// The bucket joins the store on first use when the project's bucket list does not name it, so
// that the switch is kept either way.
void EnsureGhostBucket()
{
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    MWCore::SaveData::SaveDataManager* store = core ? core->GetSaveDataManager() : nullptr;
    if (store && !store->FindBucketByStorageKey(BucketGhosts::STORAGE_KEY))
        store->AddBucket(std::make_unique<BucketGhosts>(), false);
}
} // namespace

bool GhostLeaderSettings::Enabled()
{
    EnsureGhostBucket();
    return Mallow::GetBool(BucketGhosts::GHOST_LEADER_ENABLED, true);
}

void GhostLeaderSettings::SetEnabled(bool enabled)
{
    if (enabled == Enabled())
        return;
    Mallow::SetBool(BucketGhosts::GHOST_LEADER_ENABLED, enabled);
    Mallow::Save();
    Changed.Send(enabled);
}
