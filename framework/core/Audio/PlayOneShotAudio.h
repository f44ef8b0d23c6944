#pragma once
// Plays a configured sound on request, for UI and animation events: Play() the one sound,
// PlayRandom() one of the list picked uniformly (nothing for an empty list). Both play a
// one-shot on the effects channel at volume 1 and pitch 1.

#include "framework/core/Audio/AudioClipReference.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <vector>

namespace MWAudio
{

class PlayOneShotAudio : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    void Play();
    void PlayRandom();

private:
    static void PlayClip(const AudioClipReference& clip);

    AudioClipReference m_audio;
    std::vector<AudioClipReference> m_audioArray;
};

} // namespace MWAudio
