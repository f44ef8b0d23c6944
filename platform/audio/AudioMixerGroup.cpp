/*
 * Takes a voice mixer slot for the whole life of each group and works out a group's volume by
 * walking up its parents.
 */
#include "platform/audio/AudioMixerGroup.h"

#include "platform/audio/AudioSystem.h"

namespace Engine
{

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, size_t index)
    : m_mixer(mixer), m_parent(parent), m_index(index), m_slot(AudioSystem::Get().AcquireGroupSlot())
{
    SetName(std::move(name));
}

AudioMixerGroup::~AudioMixerGroup()
{
    AudioSystem::Get().ReleaseGroupSlot(m_slot);
}

float AudioMixerGroup::EffectiveVolume() const
{
    // A group at 0.5 under a parent at 0.5 gives 0.25.
    float volume = m_volume;
    for (const AudioMixerGroup* group = m_parent; group; group = group->m_parent)
        volume *= group->m_volume;
    return volume;
}

} // namespace Engine
