#pragma once
// An audio mixer: named groups in a fixed order (each optionally under another) and snapshots
// of their volumes. Sources route to a group; a snapshot transition blends every group's
// volume from where it is to the snapshot's, linearly in amplitude over real seconds, stepped
// by the audio system once per frame. A new transition starts from the volumes reached so far;
// a transition of 0 seconds applies at once, inside the call.
//
// Mixers register with the audio system while they live. Built in code (AddGroup,
// AddSnapshot), from authored settings (Configure), or loaded as an asset from
// Resources/<path>.mixer.json, a file holding the settings (see AudioMixerSettings), so that
// components can name the mixer by path: "m_audioMixer": "Audio/GameMixer".

#include "platform/assets/LoadResult.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSettings.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class AudioMixer final : public Object
{
public:
    static constexpr const char* MASTER_GROUP = "Master";
    static constexpr const char* MUSIC_GROUP = "Music";
    static constexpr const char* EFFECTS_GROUP = "SFX";

    explicit AudioMixer(std::string name = "AudioMixer");
    ~AudioMixer() override;

    static constexpr const char* ASSET_SUFFIX = ".mixer.json";

    // Master, with Music and SFX under it; no snapshots.
    static std::unique_ptr<AudioMixer> CreateDefault();
    // A loader for Resources::AddAssetKind(ASSET_SUFFIX, ...): a mixer named after the file's
    // stem, configured from the file. Errors name the file and the field.
    static LoadResult LoadAsset(const std::string& path, const std::string& file,
                                std::unique_ptr<Object>& out);

    // Adds the groups and snapshots of `settings` to an empty mixer and moves to the start
    // snapshot. On an error (duplicate or empty names, a parent that is not an earlier group, a
    // volume for an unknown group, a volume that is not a number) nothing is added and the
    // message names the mixer, the entry and the field.
    LoadResult Configure(const AudioMixerSettings& settings);

    // Null (error logged) for an empty or duplicate name, or a parent of another mixer.
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    AudioMixerSnapshot* AddSnapshot(std::string name);

    AudioMixerGroup* FindGroup(std::string_view name) const;
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return m_groups; }
    const std::vector<std::unique_ptr<AudioMixerSnapshot>>& Snapshots() const { return m_snapshots; }

    void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds);
    bool IsTransitioning() const { return m_target != nullptr; }
    // The snapshot last transitioned to (reached or on the way); null before any.
    const AudioMixerSnapshot* CurrentSnapshot() const { return m_current; }

    // Advances a running transition; called by the audio system.
    void Step(float realSeconds);

private:
    LoadResult CheckSettings(const AudioMixerSettings& settings) const;
    void SetVolumes(float fraction);
    void PushVolumes() const;

    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> m_snapshots;
    std::vector<float> m_fromVolumes; // by group index, where the running transition began
    const AudioMixerSnapshot* m_target = nullptr;
    const AudioMixerSnapshot* m_current = nullptr;
    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
};

} // namespace Engine
