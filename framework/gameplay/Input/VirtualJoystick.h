#pragma once
// The older floating joystick ("Use MWVirtualJoystick instead."). It drives one receiver: a
// press on a touch area starts it at the pointer, and every update of the press sends the
// finger's offset from the press point in joystick radii times the factor (up to the factor at
// the rim), whether it changed or not. The dead zone holds the output back until the finger has
// first left it; without m_deadZoneOnlyOnFirstDrag a finger inside the dead zone sends zero
// every update. With m_followInput the base is dragged so that the finger stays on the rim.
//
// Input is accepted only from the first update on, and only with a receiver. Updates run per
// frame, or per physics step with the fixed-update mode.

#include "framework/gameplay/Input/IJoyControllable.h"
#include "framework/gameplay/Input/TouchArea.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace MWGameplay
{

class VirtualJoystick : public Engine::Behaviour
{
public:
    static constexpr const char* REPLACEMENT = "Use MWVirtualJoystick instead.";

    void Reflect(Engine::Fields& fields) override;

    void RegisterControllable(IJoyControllable* controllable, bool useFixedUpdate);
    void DeregisterControllble();
    IJoyControllable* Controllable() const { return m_controllable.Get(); }

    // Any may be null (no visuals). During a press they are shown at once.
    void RegisterUIVisuals(Engine::RectTransform* backVisual, Engine::RectTransform* handleVisual,
                           Engine::Canvas* canvas);
    // Base at the press point; handle at the pointer with m_followInput, else at the press point
    // plus the offset.
    void UIVisualSet();
    void UIVisualHide();

    // The press event's listener, with the pointer where it is now.
    void TouchArea_Input(TouchArea::PressType inputType);
    // The same with a given pointer. Ignored without a receiver or with input disabled.
    void ProcessInput(TouchArea::PressType inputType, const Engine::Vector3& mousePosition);

    // Disabling during a press ends it.
    void ToggleInputEnabled(bool inputEnabled);
    // Sends a zero output and measures from the pointer from now on.
    void ResetStickPosition();
    void ResetStickPosition(const Engine::Vector3& mousePosition);
    void UpdateFollowDistance(float followDistance) { m_joystickSize = followDistance; }

    // One update of a press: the pointer and the screen width, in pixels.
    void UpdateJoystick(const Engine::Vector3& mousePosition, float screenWidth);
    void UpdateJoystick();

    float JoystickSize() const { return m_joystickSize; }
    float DeadZone() const { return m_deadZone; }
    void SetDeadZone(float deadZone) { m_deadZone = deadZone; }
    float Factor() const { return m_factor; }
    void SetFactor(float factor) { m_factor = factor; }
    bool FollowInput() const { return m_followInput; }
    void SetFollowInput(bool followInput) { m_followInput = followInput; }
    bool DeadZoneOnlyOnFirstDrag() const { return m_deadZoneOnlyOnFirstDrag; }
    void SetDeadZoneOnlyOnFirstDrag(bool only) { m_deadZoneOnlyOnFirstDrag = only; }
    bool MouseDown() const { return m_mouseDown; }
    bool Moving() const { return m_moving; }
    bool UseFixedUpdate() const { return m_useFixedUpdate; }
    bool InputEnabled() const { return m_inputEnabled; }
    const Engine::Vector3& InitialMousePress() const { return m_initialMousePress; }
    const Engine::Vector3& ScreenOffset() const { return m_screenOffset; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void DownActions(IJoyControllable& receiver, const Engine::Vector3& mousePosition);
    void UpActions();
    void PlaceVisual(Engine::RectTransform& visual, const Engine::Vector3& screenPoint) const;

    float m_joystickSize = 0.2f;
    float m_deadZone = 0.05f;
    float m_factor = 1.0f;
    bool m_followInput = false;
    bool m_deadZoneOnlyOnFirstDrag = true;
    Engine::Ref<Engine::Canvas> m_canvas;
    Engine::Ref<IJoyControllable> m_controllable;
    Engine::Ref<Engine::RectTransform> m_uiVisuals;
    Engine::Ref<Engine::RectTransform> m_uiHandle;
    bool m_mouseDown = false;
    Engine::Vector3 m_initialMousePress{0.0f, 0.0f, 0.0f};
    Engine::Vector3 m_screenOffset{0.0f, 0.0f, 0.0f};
    bool m_moving = false;
    bool m_useFixedUpdate = false;
    bool m_inputEnabled = false;
    Engine::Vector3 m_pointerPosition{0.0f, 0.0f, 0.0f}; // the last pointer handed in

    static inline bool s_replacementNoted = false;
};

} // namespace MWGameplay
