/*
 * Keeps a snapshot's volumes as linear factors, indexed by the group's place in its mixer, and
 * converts decibels on the way in and out. The blend itself is run by the mixer.
 */
#include "platform/audio/AudioMixerSnapshot.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/Decibels.h"

#include <cmath>

namespace Engine
{

AudioMixerSnapshot::AudioMixerSnapshot(AudioMixer& mixer, std::string name) : m_mixer(mixer)
{
    SetName(std::move(name));
}

float AudioMixerSnapshot::GroupVolume(const AudioMixerGroup& group) const
{
    return group.Index() < m_volumes.size() ? m_volumes[group.Index()] : 1.0f;
}

void AudioMixerSnapshot::SetGroupVolume(const AudioMixerGroup& group, float volume)
{
    // An index has meaning within one mixer only; a foreign group would overwrite another group's
    // entry.
    if (&group.Mixer() != &m_mixer)
        return;
    // Setting index 2 first fills entries 0 and 1 with full volume.
    if (m_volumes.size() <= group.Index())
        m_volumes.resize(group.Index() + 1, 1.0f);
    m_volumes[group.Index()] = std::isfinite(volume) && volume > 0.0f ? volume : 0.0f;
}

float AudioMixerSnapshot::GroupVolumeDb(const AudioMixerGroup& group) const
{
    return Decibels::FromLinear(GroupVolume(group));
}

void AudioMixerSnapshot::SetGroupVolumeDb(const AudioMixerGroup& group, float decibels)
{
    SetGroupVolume(group, Decibels::ToLinear(decibels));
}

void AudioMixerSnapshot::TransitionTo(float seconds) const
{
    m_mixer.TransitionToSnapshot(*this, seconds);
}

} // namespace Engine
