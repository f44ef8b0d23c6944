/*
 * Binds the mixer, four snapshots and sound list, which the audio manager reads through its
 * delegate interface, to their authored field names.
 */
#include "framework/core/Audio/AudioInterface.h"

namespace MWAudio
{

void AudioInterface::Reflect(Engine::Fields& fields)
{
    Component::Reflect(fields);
    fields.Field("m_audioMixer", m_audioMixer);
    fields.Field("m_allSnapshot", m_allSnapshot);
    fields.Field("m_noneSnapshot", m_noneSnapshot);
    fields.Field("m_musicSnapshot", m_musicSnapshot);
    fields.Field("m_sfxSnapshot", m_sfxSnapshot);
    fields.Field("m_audioSoundList", m_audioSoundList);
}

} // namespace MWAudio
