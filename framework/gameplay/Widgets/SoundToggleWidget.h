#pragma once
// A sound on/off switch: m_on shows while music is enabled, m_off while it is not. A press
// turns music and sound effects on or off together (to the opposite of the music setting). A
// button on the switch calls OnMusicTooglePressed through its authored click. Without the audio
// service the switch reads on and a press changes nothing.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace MWGameplay
{

class SoundToggleWidget : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    void UpdateVisuals();
    void OnMusicTooglePressed();

    void SetObjects(Engine::GameObject* on, Engine::GameObject* off);

protected:
    void Start() override;

private:
    Engine::Ref<Engine::GameObject> m_on;
    Engine::Ref<Engine::GameObject> m_off;
};

} // namespace MWGameplay
