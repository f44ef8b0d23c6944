#pragma once
// Shows a virtual joystick on the UI: while a finger is down, its base sits where the press
// began and its handle at the finger. The widget is a square as wide as the joystick's
// diameter, so that visuals stretched over it match the joystick's reach.
//
// It shows the first joystick in creation order (the one made first in the scene), and binds
// again to the next one when that one goes, or when there was none yet when it was enabled (the
// play screen may come up before its stage). Visuals without a sprite of their own get a
// ring (the base) and a disc (the handle).

#include "platform/render/Texture2D.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace MWGameplay
{

class MWVirtualJoystick;

class JoystickWidget : public Engine::Behaviour
{
public:
    // The base ring's width as a fraction of its radius.
    static constexpr float RING_THICKNESS = 0.12f;

    void Reflect(Engine::Fields& fields) override;

    MWVirtualJoystick* VirtualJoystick() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bind();
    void MatchJoystickSize(const MWVirtualJoystick& joystick);
    void GiveSprite(Engine::RectTransform* visual, std::unique_ptr<Engine::Texture2D>& sprite,
                    const char* name, float thickness);

    Engine::Ref<Engine::RectTransform> m_background;
    Engine::Ref<Engine::RectTransform> m_handle;
    Engine::Ref<Engine::Canvas> m_canvas;
    Engine::Ref<MWVirtualJoystick> m_virtualJoystick;
    Engine::Ref<Engine::RectTransform> m_rectTransform;
    Engine::Ref<Engine::RectTransform> m_parentCanvasTransform;
    std::unique_ptr<Engine::Texture2D> m_backgroundSprite;
    std::unique_ptr<Engine::Texture2D> m_handleSprite;
};

} // namespace MWGameplay
