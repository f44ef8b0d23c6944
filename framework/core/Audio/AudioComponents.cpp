/*
 * Enters the audio components and the sound-list settings type in the component registry.
 */
#include "framework/core/Audio/AudioComponents.h"

#include "framework/core/Audio/AudioAutoButton.h"
#include "framework/core/Audio/AudioChannel.h"
#include "framework/core/Audio/AudioInterface.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "framework/core/Audio/PlayOneShotAudio.h"
#include "platform/assets/ComponentRegistry.h"

namespace MWAudio
{

void RegisterAudioComponents()
{
    using Engine::ComponentRegistry;
    // The strings are the type names used in authored data, as in "type": "AudioInterface", so
    // changing one means changing the data as well.
    ComponentRegistry::RegisterSingle<AudioInterface>("AudioInterface");
    ComponentRegistry::RegisterSingle<AudioAutoButton>("AudioAutoButton");
    ComponentRegistry::RegisterSingle<AudioChannel>("AudioChannel");
    ComponentRegistry::Register<PlayOneShotAudio>("PlayOneShotAudio");
    ComponentRegistry::RegisterSettings<AudioSoundList>("AudioSoundList");
}

} // namespace MWAudio
