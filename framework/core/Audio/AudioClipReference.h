#pragma once
// A configured sound: a clip asset and the volume it plays at. Used wherever a sound is set in
// authored data (the sound list, buttons, widgets):
//
//   "ButtonPositive": { "audioClip": "Sounds/ButtonPositive", "volume": 0.8 }

#include "platform/audio/AudioClip.h"
#include "platform/scene/Fields.h"

namespace MWAudio
{

struct AudioClipReference
{
    Engine::AssetRef<Engine::AudioClip> audioClip;
    float volume = 1.0f;

    // The clip, or null when none is set (or it is gone).
    Engine::AudioClip* Clip() const { return audioClip.Get(); }

    void Reflect(Engine::Fields& fields);
};

} // namespace MWAudio
