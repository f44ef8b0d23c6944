/*
 * Polls the pointer once per late update and plays the shared click sound, going through the audio
 * access looked up in that frame.
 */
#include "framework/core/Audio/AudioAutoButton.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Audio/AudioManager.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiEventSystem.h"

namespace MWAudio
{

void AudioAutoButton::LateUpdate()
{
    MWCore::AudioAccess* audio = MWCore::Atrium::Audio();
    if (!audio || !audio->SFXEnabled())
        return;
    const AudioSoundList* sounds = audio->AudioSoundList();
    if (!sounds || !sounds->AutoButton.Clip() || !Engine::Input::GetMouseButtonDown(0))
        return;
    // The selection is read only after a press is seen, and in the late update, so that the press
    // can have changed it first.
    if (Engine::UiEventSystem::Get().IsSelectionUntagged(DONT_TRIGGER_AUTO_SOUND_TAG))
        audio->PlayOneShotSFX(&sounds->AutoButton, 1.0f, AudioManager::CHANNEL_SFX, 1.0f);
}

} // namespace MWAudio
