#pragma once
// The audio service of a test world: the core services over the fixture's preferences, the
// game's authored mixer, a sound list of clips made in code, and an audio manager over them,
// handed to the Atrium. Sound goes to a null backend, so that nothing reaches a device and
// playback moves only when a test renders. Make it after the world reset of the fixture's
// SetUp; Restart() stands for a new process over the same preferences.

#include "support/CoreServices.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Audio/AudioManager.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/World.h"

#include <memory>
#include <vector>

namespace Squad::Testing
{

// The project's audio settings, as the AudioInterface component gives them.
class FakeAudioSettings : public MWAudio::AudioManager::IDelegate
{
public:
    Engine::AudioMixer* GetAudioMixer() const override { return mixer; }
    Engine::AudioMixerSnapshot* GetAllSnapshot() const override { return Find("All"); }
    Engine::AudioMixerSnapshot* GetNoneSnapshot() const override { return Find("None"); }
    Engine::AudioMixerSnapshot* GetMusicSnapshot() const override { return Find("Music"); }
    Engine::AudioMixerSnapshot* GetSFXSnapshot() const override { return Find("SFX"); }
    MWAudio::AudioSoundList* GetAudioSoundList() const override { return sounds; }

    Engine::AudioMixer* mixer = nullptr;
    MWAudio::AudioSoundList* sounds = nullptr;

private:
    Engine::AudioMixerSnapshot* Find(const char* name) const
    {
        return mixer ? mixer->FindSnapshot(name) : nullptr;
    }
};

class AudioRig
{
public:
    static constexpr int32_t RATE = 44100;

    explicit AudioRig(Engine::Preferences& preferences) : m_preferences(preferences) { Start(); }
    ~AudioRig() { Engine::AudioSystem::Get().SetBackend(nullptr); }
    AudioRig(const AudioRig&) = delete;
    AudioRig& operator=(const AudioRig&) = delete;

    MWAudio::AudioManager& Manager() { return *MWCore::Atrium::Audio()->Manager(); }
    MWCore::AudioAccess& Access() { return *MWCore::Atrium::Audio(); }
    Engine::AudioMixer& Mixer() { return *m_settings.mixer; }
    MWAudio::AudioSoundList& Sounds() { return m_sounds; }
    Engine::NullAudioBackend& Backend() { return m_backend; }

    // A sound of `seconds` seconds, played at `volume`.
    MWAudio::AudioClipReference& MakeSound(float seconds, float volume = 1.0f)
    {
        const auto frames = static_cast<size_t>(seconds * RATE);
        m_clips.push_back(Engine::AudioClip::FromSamples("clip", std::vector<float>(frames, 0.5f), 1, RATE));
        auto reference = std::make_unique<MWAudio::AudioClipReference>();
        reference->audioClip.id = m_clips.back()->GetObjectId();
        reference->volume = volume;
        m_references.push_back(std::move(reference));
        return *m_references.back();
    }

    // Writes the saved values to the preferences and starts again from them in a fresh world.
    void Restart()
    {
        MWCore::Atrium::Core()->SaveBucketData();
        const Engine::Clock* clock = &Engine::World::Get().GetClock();
        m_services.reset(); // resets the world
        Engine::World::Get().SetClock(clock);
        Start();
    }

private:
    void Start()
    {
        Engine::RegisterAudioComponents();
        Engine::AudioSystem::Get().SetBackend(&m_backend);
        m_services = std::make_unique<CoreServices>(m_preferences);
        m_settings.mixer = Engine::Resources::Load<Engine::AudioMixer>("Audio/GameMixer");
        m_settings.sounds = &m_sounds;
        auto manager = std::make_unique<MWAudio::AudioManager>();
        manager->Initialise(&m_settings);
        MWCore::Atrium::Instance().InitialiseAudioAtrium(std::move(manager));
    }

    Engine::Preferences& m_preferences;
    Engine::NullAudioBackend m_backend{RATE, 1};
    std::unique_ptr<CoreServices> m_services;
    FakeAudioSettings m_settings;
    MWAudio::AudioSoundList m_sounds;
    std::vector<std::unique_ptr<Engine::AudioClip>> m_clips;
    std::vector<std::unique_ptr<MWAudio::AudioClipReference>> m_references;
};

} // namespace Squad::Testing
