#pragma once
// A group of an audio mixer (Master, Music, SFX): sources routed to it are scaled by its
// volume and by the volumes of the groups above it. Its mixer owns it; a group's volume is
// normally set by the mixer's snapshots.

#include "platform/scene/Object.h"

#include <cstdint>
#include <string>

namespace Engine
{

class AudioMixer;

class AudioMixerGroup final : public Object
{
public:
    ~AudioMixerGroup() override;

    AudioMixer& Mixer() const { return m_mixer; }
    AudioMixerGroup* Parent() const { return m_parent; }
    size_t Index() const { return m_index; } // in the mixer's group order

    float Volume() const { return m_volume; } // linear, this group only
    // This group's volume times those of the groups above it.
    float EffectiveVolume() const;

    // The group's slot in the voice mixer (what voices routed to it carry); -1 when none was
    // free.
    int32_t Slot() const { return m_slot; }

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, size_t index);

    AudioMixer& m_mixer;
    AudioMixerGroup* m_parent;
    size_t m_index;
    float m_volume = 1.0f;
    int32_t m_slot = -1;
};

} // namespace Engine
