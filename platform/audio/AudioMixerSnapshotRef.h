#pragma once
// A reference to one snapshot of a mixer asset, for authored fields. A snapshot lives inside its
// mixer, so it is named by the mixer's path and the snapshot's name:
//
//   "m_musicSnapshot": { "mixer": "Audio/GameMixer", "snapshot": "Music" }
//
// Loading the field loads the mixer (a missing mixer is a load error); the snapshot is looked
// up by name when asked for.

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Fields.h"

#include <string>

namespace Engine
{

class AudioMixerSnapshot;

struct AudioMixerSnapshotRef
{
    AssetRef<AudioMixer> mixer;
    std::string snapshot;

    // Null when the mixer is not loaded or has no snapshot of that name.
    AudioMixerSnapshot* Get() const;
    // "Audio/GameMixer/Music", for messages.
    std::string Describe() const;

    void Reflect(Fields& fields);
};

} // namespace Engine
