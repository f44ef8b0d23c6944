#pragma once
// The project's audio settings, authored on an object of the main scene: the game's mixer, its
// four snapshots and the standard sound list. The core's start-up hands it to the audio
// manager as its delegate.
//
//   { "type": "AudioInterface", "fields": {
//       "m_audioMixer": "Audio/GameMixer",
//       "m_allSnapshot": { "mixer": "Audio/GameMixer", "snapshot": "All" }, ...
//       "m_audioSoundList": "Audio/AudioSoundList" } }

#include "framework/core/Audio/AudioManager.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerSnapshotRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace MWAudio
{

class AudioInterface final : public Engine::Component, public AudioManager::IDelegate
{
public:
    void Reflect(Engine::Fields& fields) override;

    Engine::AudioMixer* GetAudioMixer() const override { return m_audioMixer.Get(); }
    Engine::AudioMixerSnapshot* GetAllSnapshot() const override { return m_allSnapshot.Get(); }
    Engine::AudioMixerSnapshot* GetNoneSnapshot() const override { return m_noneSnapshot.Get(); }
    Engine::AudioMixerSnapshot* GetMusicSnapshot() const override { return m_musicSnapshot.Get(); }
    Engine::AudioMixerSnapshot* GetSFXSnapshot() const override { return m_sfxSnapshot.Get(); }
    MWAudio::AudioSoundList* GetAudioSoundList() const override { return m_audioSoundList.Get(); }

private:
    Engine::AssetRef<Engine::AudioMixer> m_audioMixer;
    Engine::AudioMixerSnapshotRef m_allSnapshot;
    Engine::AudioMixerSnapshotRef m_noneSnapshot;
    Engine::AudioMixerSnapshotRef m_musicSnapshot;
    Engine::AudioMixerSnapshotRef m_sfxSnapshot;
    Engine::AssetRef<MWAudio::AudioSoundList> m_audioSoundList;
};

} // namespace MWAudio
