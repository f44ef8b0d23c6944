/*
 * Makes audio usable from authored data: the component is registered on each call, while the two
 * file suffix loaders are added on the first call only, guarded by a static flag.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace Engine
{

void RegisterAudioComponents()
{
    ComponentRegistry::Register<AudioSource>("AudioSource");
    static bool s_kindsAdded = false; // asset kinds are not deduplicated
    if (!s_kindsAdded)
    {
        s_kindsAdded = true;
        Resources::AddAssetKind(".wav", &AudioClip::LoadAsset);
        Resources::AddAssetKind(AudioMixer::ASSET_SUFFIX, &AudioMixer::LoadAsset);
    }
}

} // namespace Engine
