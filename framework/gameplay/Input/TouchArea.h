#pragma once
// An invisible UI element (normally covering the whole screen) that turns finger presses and
// releases on it into the global press event `Input`, which the virtual controls listen to.
//
// In single-touch mode only the finger that pressed first is followed: other fingers are
// ignored until it is lifted. In multi-touch mode every finger's press restarts the press and
// any finger's release ends it.
//
// One press gives one release: the area raises UP only while it is itself pressed, so a lost
// release is made up once (the element disabled, the application losing focus or pausing) and
// the late release of a finger that pressed before that is not raised again.

#include "platform/core/MathTypes.h"
#include "platform/events/Delegate.h"
#include "platform/events/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/PointerHandlers.h"

#include <cstdint>

namespace MWGameplay
{

class TouchArea : public Engine::Behaviour,
                  public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler
{
public:
    enum class PressType : int32_t
    {
        DOWN = 0,
        UP = 1,
    };
    using InputEvent = Engine::Delegate<PressType>;

    // Every DOWN and UP of every touch area.
    static inline Engine::Event<PressType> Input{Engine::EventScope::STATIC};

    // Some touch area is pressed.
    static bool IsInputDown() { return s_pressed; }
    // Some touch area is enabled and active, so presses reach the controls (the play screen is
    // up). The keyboard steers the joystick only then, as a finger could.
    static bool IsAnyAreaListening() { return s_listeningAreas > 0; }
    // The pointer of the last accepted press (the mouse is 0, fingers 1 and up).
    static int32_t InputPointerId() { return s_pointerId; }
    // Where that pointer is now, in screen pixels (z is 0).
    static Engine::Vector3 InputPointerPosition();

    static void SendInputEvent(PressType press);

    void Reflect(Engine::Fields& fields) override;

    bool SupportMultiTouch() const { return m_supportMultiTouch; }
    void SetSupportMultiTouch(bool support) { m_supportMultiTouch = support; }
    bool IsPressed() const { return m_pressed; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    static void WatchWorldResets();

    void DownActions();
    void UpActions();

    bool m_supportMultiTouch = true;
    int32_t m_lastTouchID = 0;
    bool m_pressed = false;   // this area took a press that has not been released yet
    bool m_listening = false; // counted in s_listeningAreas

    static inline bool s_pressed = false;
    static inline int32_t s_pointerId = 0;
    static inline int32_t s_listeningAreas = 0;
    static inline bool s_resetHookAdded = false;
};

} // namespace MWGameplay
