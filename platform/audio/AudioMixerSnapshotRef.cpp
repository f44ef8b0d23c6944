/*
 * Looks the snapshot up by name on each call and keeps no pointer to it between calls.
 */
#include "platform/audio/AudioMixerSnapshotRef.h"

#include "platform/audio/AudioMixerSnapshot.h"

namespace Engine
{

AudioMixerSnapshot* AudioMixerSnapshotRef::Get() const
{
    const AudioMixer* target = mixer.Get();
    return target && !snapshot.empty() ? target->FindSnapshot(snapshot) : nullptr;
}

std::string AudioMixerSnapshotRef::Describe() const
{
    // The path comes first; a mixer without one is shown by its own name.
    const std::string mixerName = !mixer.path.empty() ? mixer.path : (mixer ? mixer->Name() : "(no mixer)");
    return mixerName + "/" + snapshot;
}

void AudioMixerSnapshotRef::Reflect(Fields& fields)
{
    fields.Field("mixer", mixer);
    fields.Field("snapshot", snapshot);
}

} // namespace Engine
