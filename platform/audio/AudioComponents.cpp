#include "platform/audio/AudioComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace Engine
{

void RegisterAudioComponents()
{
    ComponentRegistry::Register<AudioSource>("AudioSource");
    static bool s_clipKindAdded = false; // asset kinds are not deduplicated
    if (!s_clipKindAdded)
    {
        s_clipKindAdded = true;
        Resources::AddAssetKind(".wav", &AudioClip::LoadAsset);
    }
}

} // namespace Engine
