#pragma once
// The authored form of an audio mixer: its groups in order (each under an earlier group, or
// at the top), its snapshots with group volumes in decibels, and the snapshot it starts in.
// AudioMixer::Configure checks and applies it. In JSON, for example:
//
//   "groups": [ { "name": "Master" }, { "name": "Music", "parent": "Master" },
//               { "name": "SFX", "parent": "Master" } ],
//   "snapshots": [ { "name": "All" },
//                  { "name": "None", "volumes": [ { "group": "Master", "volumeDb": -80 } ] } ],
//   "startSnapshot": "All"

#include <string>
#include <vector>

namespace Engine
{

class Fields;

struct AudioMixerGroupSettings
{
    std::string name;
    std::string parent; // empty: a top group

    void Reflect(Fields& fields);
};

struct AudioMixerGroupVolume
{
    std::string group;
    float volumeDb = 0.0f;

    void Reflect(Fields& fields);
};

struct AudioMixerSnapshotSettings
{
    std::string name;
    std::vector<AudioMixerGroupVolume> volumes; // groups not listed stay at 0 dB

    void Reflect(Fields& fields);
};

struct AudioMixerSettings
{
    std::vector<AudioMixerGroupSettings> groups;
    std::vector<AudioMixerSnapshotSettings> snapshots;
    std::string startSnapshot; // empty: every group at 0 dB

    void Reflect(Fields& fields);
};

} // namespace Engine
