#pragma once
// Clicks for every pressed button: in the late update of a frame in which the primary pointer
// went down, when sound effects are on and the sound list has an AutoButton clip, the button
// the press selected plays that clip as a one-shot on the effects channel. A button tagged
// DONT_TRIGGER_AUTO_SOUND_TAG stays silent (it plays its own sound).

#include "platform/scene/Behaviour.h"

#include <string_view>

namespace Engine
{
class GameObject;
}

namespace MWAudio
{

class AudioAutoButton : public Engine::Behaviour
{
public:
    static constexpr std::string_view DONT_TRIGGER_AUTO_SOUND_TAG = "DontTriggerAutoButtonSound";

protected:
    void LateUpdate() override;
};

} // namespace MWAudio
