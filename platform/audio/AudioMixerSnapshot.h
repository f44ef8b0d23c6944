#pragma once
// A stored set of group volumes of one mixer ("All", "None", "Music", "SFX"). A group the
// snapshot does not set plays at full volume (0 dB) in it. TransitionTo blends the mixer's group
// volumes to the snapshot's over real time (not scaled by the time scale).

#include "platform/scene/Object.h"

#include <string>
#include <vector>

namespace Engine
{

class AudioMixer;
class AudioMixerGroup;

class AudioMixerSnapshot final : public Object
{
public:
    AudioMixer& Mixer() const { return m_mixer; }

    // Linear volumes; negative and non-finite values count as 0.
    float GroupVolume(const AudioMixerGroup& group) const;
    void SetGroupVolume(const AudioMixerGroup& group, float volume);
    float GroupVolumeDb(const AudioMixerGroup& group) const;
    void SetGroupVolumeDb(const AudioMixerGroup& group, float decibels);

    // At once for seconds <= 0.
    void TransitionTo(float seconds) const;

private:
    friend class AudioMixer;
    AudioMixerSnapshot(AudioMixer& mixer, std::string name);

    AudioMixer& m_mixer;
    std::vector<float> m_volumes; // by group index; missing entries are 1
};

} // namespace Engine
