/*
 * Ties each settings struct to the field names used in authored mixer files, so changing a string
 * here breaks files that use it.
 */
#include "platform/audio/AudioMixerSettings.h"

#include "platform/scene/Fields.h"

namespace Engine
{

void AudioMixerGroupSettings::Reflect(Fields& fields)
{
    fields.Field("name", name);
    fields.Field("parent", parent);
}

void AudioMixerGroupVolume::Reflect(Fields& fields)
{
    fields.Field("group", group);
    // In decibels, unlike the linear volumes held by the snapshots.
    fields.Field("volumeDb", volumeDb);
}

void AudioMixerSnapshotSettings::Reflect(Fields& fields)
{
    fields.Field("name", name);
    fields.Field("volumes", volumes);
}

void AudioMixerSettings::Reflect(Fields& fields)
{
    fields.Field("groups", groups);
    fields.Field("snapshots", snapshots);
    fields.Field("startSnapshot", startSnapshot);
}

} // namespace Engine
