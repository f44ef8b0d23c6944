/*
 * Binds a sound's clip and volume to their authored field names.
 */
#include "framework/core/Audio/AudioClipReference.h"

namespace MWAudio
{

void AudioClipReference::Reflect(Engine::Fields& fields)
{
    fields.Field("audioClip", audioClip);
    fields.Field("volume", volume);
}

} // namespace MWAudio
