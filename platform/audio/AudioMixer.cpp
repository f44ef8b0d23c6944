/*
 * Keeps a tree of volume groups and a set of snapshots, and fades the group volumes towards a
 * chosen snapshot. Loading a file fills a settings object, which Configure checks as a whole
 * before it builds groups, snapshots and start volumes from it. TransitionToSnapshot records the
 * volumes of that moment, and Step then moves them by the time it is given. Volumes reach the
 * voice mixer as one gain per group slot, so code here that changes a group's m_volume has to push
 * the gains afterwards.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/JsonFieldReader.h"
#include "platform/assets/JsonReferences.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Decibels.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Engine
{

namespace
{
// A mixer file is plain values: it names no object and no other asset.
class NoReferences final : public JsonReferences
{
public:
    nlohmann::json WriteObject(ObjectId) override { return nullptr; }
    bool ReadObject(const nlohmann::json&, const ObjectField&, std::string& error) override
    {
        error = "a mixer cannot refer to objects";
        return false;
    }
    nlohmann::json WriteAsset(const AssetField&) override { return nullptr; }
    bool ReadAsset(const nlohmann::json&, const AssetField&, std::string& error) override
    {
        error = "a mixer cannot refer to other assets";
        return false;
    }
};
} // namespace

AudioMixer::AudioMixer(std::string name)
{
    SetName(std::move(name));
    AudioSystem::Get().AddMixer(this);
}

AudioMixer::~AudioMixer()
{
    AudioSystem::Get().RemoveMixer(this);
    m_snapshots.clear();
    // Children first, so that no group outlives the group above it.
    while (!m_groups.empty())
        m_groups.pop_back();
}

std::unique_ptr<AudioMixer> AudioMixer::CreateDefault()
{
    auto mixer = std::make_unique<AudioMixer>("DefaultMixer");
    // Master is added first because the other two groups need its pointer as their parent.
    AudioMixerGroup* master = mixer->AddGroup(MASTER_GROUP);
    mixer->AddGroup(MUSIC_GROUP, master);
    mixer->AddGroup(EFFECTS_GROUP, master);
    return mixer;
}

LoadResult AudioMixer::LoadAsset(const std::string& path, const std::string& file,
                                 std::unique_ptr<Object>& out)
{
    out.reset();
    nlohmann::json document;
    if (LoadResult read = AssetDatabase::ReadJson(file, document); !read)
        return read;
    AudioMixerSettings settings;
    NoReferences references;
    std::string error;
    if (!JsonFieldReader::Read(
            document, references, [&settings](Fields& f) { settings.Reflect(f); }, error))
        return LoadResult::Fail(file + ": " + error);
    const size_t slash = path.rfind('/');
    auto mixer = std::make_unique<AudioMixer>(slash == std::string::npos ? path : path.substr(slash + 1));
    // If the settings are refused, the mixer is destroyed on return, and its destructor takes it
    // off the audio system again. `out` is still null then.
    if (LoadResult configured = mixer->Configure(settings); !configured)
        return LoadResult::Fail(file + ": " + configured.Error());
    out = std::move(mixer);
    return LoadResult::Ok();
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent)
{
    // A null parent makes a top-level group. A parent from another mixer is refused, since the
    // destruction order kept here covers only this mixer's own groups.
    if (name.empty() || FindGroup(name) || (parent && &parent->Mixer() != this))
    {
        Log::Error("audio mixer '" + Name() + "': cannot add group '" + name +
                   "' (empty, taken, or under a group of another mixer)");
        return nullptr;
    }
    // The last argument is the index the group is about to get in m_groups: 0 for the first group,
    // 1 for the next.
    m_groups.push_back(std::unique_ptr<AudioMixerGroup>(
        new AudioMixerGroup(*this, std::move(name), parent, m_groups.size())));
    AudioMixerGroup* group = m_groups.back().get();
    // Sets the slot's gain at once, so that the new group does not play with whatever gain the
    // slot held before.
    AudioSystem::Get().Voices().SetGroupGain(group->Slot(), group->EffectiveVolume());
    return group;
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(std::string name)
{
    if (name.empty() || FindSnapshot(name))
    {
        Log::Error("audio mixer '" + Name() + "': cannot add snapshot '" + name + "' (empty or taken)");
        return nullptr;
    }
    m_snapshots.push_back(
        std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot(*this, std::move(name))));
    return m_snapshots.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const
{
    for (const auto& group : m_groups)
        if (group->Name() == name)
            return group.get();
    return nullptr;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const
{
    for (const auto& snapshot : m_snapshots)
        if (snapshot->Name() == name)
            return snapshot.get();
    return nullptr;
}

// Checks everything before Configure builds anything, because a mixer that already has a group or
// snapshot is refused here and a half-built one could not be configured again. Once this passes,
// the name lookups that Configure dereferences cannot return null.
LoadResult AudioMixer::CheckSettings(const AudioMixerSettings& settings) const
{
    const std::string where = "audio mixer '" + Name() + "': ";
    if (!m_groups.empty() || !m_snapshots.empty())
        return LoadResult::Fail(where + "it is configured already");
    std::set<std::string, std::less<>> groups;
    for (size_t i = 0; i < settings.groups.size(); ++i)
    {
        const AudioMixerGroupSettings& group = settings.groups[i];
        const std::string entry = where + "groups[" + std::to_string(i) + "]";
        if (group.name.empty() || groups.contains(group.name))
            return LoadResult::Fail(entry + ".name: '" + group.name + "' is empty or used twice");
        // A parent must be listed earlier, which rules out cycles and means Configure has already
        // built it when it looks it up. "Master" followed by "Music" under "Master" passes; the
        // reverse order fails.
        if (!group.parent.empty() && !groups.contains(group.parent))
            return LoadResult::Fail(entry + ".parent: '" + group.parent +
                                    "' is not a group listed before it");
        groups.insert(group.name);
    }
    std::set<std::string, std::less<>> snapshots;
    for (size_t i = 0; i < settings.snapshots.size(); ++i)
    {
        const AudioMixerSnapshotSettings& snapshot = settings.snapshots[i];
        const std::string entry = where + "snapshots[" + std::to_string(i) + "]";
        if (snapshot.name.empty() || snapshots.contains(snapshot.name))
            return LoadResult::Fail(entry + ".name: '" + snapshot.name + "' is empty or used twice");
        snapshots.insert(snapshot.name);
        for (size_t v = 0; v < snapshot.volumes.size(); ++v)
        {
            const AudioMixerGroupVolume& volume = snapshot.volumes[v];
            const std::string field = entry + ".volumes[" + std::to_string(v) + "]";
            if (!groups.contains(volume.group))
                return LoadResult::Fail(field + ".group: '" + volume.group + "' is not a group of the mixer");
            if (std::isnan(volume.volumeDb))
                return LoadResult::Fail(field + ".volumeDb: not a number");
        }
    }
    if (!settings.startSnapshot.empty() && !snapshots.contains(settings.startSnapshot))
        return LoadResult::Fail(where + "startSnapshot: '" + settings.startSnapshot + "' is not a snapshot");
    return LoadResult::Ok();
}

LoadResult AudioMixer::Configure(const AudioMixerSettings& settings)
{
    if (LoadResult result = CheckSettings(settings); !result)
        return result;
    for (const AudioMixerGroupSettings& group : settings.groups)
        AddGroup(group.name, group.parent.empty() ? nullptr : FindGroup(group.parent));
    for (const AudioMixerSnapshotSettings& entry : settings.snapshots)
    {
        AudioMixerSnapshot* snapshot = AddSnapshot(entry.name);
        for (const AudioMixerGroupVolume& volume : entry.volumes)
            snapshot->SetGroupVolumeDb(*FindGroup(volume.group), volume.volumeDb);
    }
    // Zero seconds applies the volumes immediately, so a freshly configured mixer is at its start
    // snapshot without waiting for a Step.
    if (!settings.startSnapshot.empty())
        TransitionToSnapshot(*FindSnapshot(settings.startSnapshot), 0.0f);
    return LoadResult::Ok();
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds)
{
    if (&snapshot.Mixer() != this)
    {
        Log::Error("audio mixer '" + Name() + "': snapshot '" + snapshot.Name() +
                   "' belongs to another mixer");
        return;
    }
    // Fading from the present volumes, not from those of the previous snapshot, lets a new
    // transition interrupt a running one without a jump.
    m_fromVolumes.resize(m_groups.size());
    for (size_t i = 0; i < m_groups.size(); ++i)
        m_fromVolumes[i] = m_groups[i]->m_volume;
    // m_target is set only while volumes are still moving and is cleared at the end; m_current
    // keeps the snapshot last asked for.
    m_target = &snapshot;
    m_current = &snapshot;
    m_elapsed = 0.0f;
    // Negative, infinite and NaN times all become 0 and take the immediate path. The finite test
    // is needed because std::max(NaN, 0.0f) returns NaN.
    m_duration = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    if (m_duration > 0.0f)
    {
        AudioSystem::Get().EnsureRegistered();
        return;
    }
    // SetVolumes reads m_target, so the pointer may be cleared only after this call.
    SetVolumes(1.0f);
    m_target = nullptr;
}

void AudioMixer::Step(float realSeconds)
{
    if (!m_target)
        return;
    // A negative frame time counts as 0, so a fade never runs backwards.
    m_elapsed += std::max(realSeconds, 0.0f);
    // A tenth of a millisecond of tolerance: frame times summed as floats would otherwise miss
    // the end by a hair and leave the volume a frame short of its target.
    constexpr float END_TOLERANCE = 1e-4f;
    // A transition reaches Step only with a duration above 0, so the division is defined. In a 2
    // second fade, 0.5 elapsed gives 0.25, while 1.99995 already counts as the end.
    const float fraction = m_elapsed + END_TOLERANCE >= m_duration ? 1.0f : m_elapsed / m_duration;
    SetVolumes(fraction);
    if (fraction >= 1.0f)
        m_target = nullptr;
}

void AudioMixer::SetVolumes(float fraction)
{
    for (size_t i = 0; i < m_groups.size(); ++i)
    {
        const float target = m_target->GroupVolume(*m_groups[i]);
        // A group added after the transition began has no recorded start volume, so it takes the
        // target volume at once.
        const float from = i < m_fromVolumes.size() ? m_fromVolumes[i] : target;
        // Going from 1.0 to 0.5 at fraction 0.25 gives 0.875. At the end the target itself is
        // stored, because the interpolated sum could be off by a rounding error.
        m_groups[i]->m_volume = fraction >= 1.0f ? target : from + (target - from) * fraction;
    }
    // Pushed after the loop, so that no gain is worked out while some groups still have their old
    // volume.
    PushVolumes();
}

void AudioMixer::PushVolumes() const
{
    VoiceMixer& voices = AudioSystem::Get().Voices();
    for (const auto& group : m_groups)
        voices.SetGroupGain(group->Slot(), group->EffectiveVolume());
}

} // namespace Engine
