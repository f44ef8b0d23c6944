#pragma once
// What the older drag and offset controls share: one receiver of their own interface type, a
// press that follows the touch areas' press event from creation to destruction, and a per-frame
// offset of the pointer from the press point in screen widths. Offsets within the dead zone
// send nothing until the finger has once left it during the press; from then on every frame
// sends, small movements included. The controls differ in whether the press point follows the
// pointer after each frame (DragControl: movement since the last frame) or stays where the
// press began (OffsetControl: offset from the press).

#include "framework/gameplay/Input/MWControlBase.h"
#include "framework/gameplay/Input/TouchArea.h"
#include "platform/core/Log.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Mathf.h"
#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <string>

namespace MWGameplay
{

template <class Receiver> class LegacyPressControl : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override
    {
        Behaviour::Reflect(fields);
        fields.Field("m_deadZone", m_deadZone);
        fields.Field("m_factor", m_factor);
    }

    void RegisterControllable(Receiver* controllable)
    {
        m_controllable = controllable;
        if (controllable && !m_controllable)
            Engine::Log::Error("LegacyPressControl: a receiver must be a component");
    }
    void DeregisterControllble() { m_controllable = nullptr; }
    Receiver* Controllable() const { return m_controllable.Get(); }

    // The press event's listener, with the pointer where it is now.
    void TouchArea_Input(TouchArea::PressType inputType)
    {
        ProcessInput(inputType, MWControlBase::CurrentPointerPosition());
    }
    // The same with a given pointer. Ignored without a receiver.
    void ProcessInput(TouchArea::PressType inputType, const Engine::Vector3& mousePosition)
    {
        Receiver* receiver = m_controllable.Get();
        if (!receiver)
            return;
        if (inputType == TouchArea::PressType::DOWN)
            DownActions(*receiver, mousePosition);
        else if (m_mouseDown)
            UpActions(*receiver);
    }

    // During a press, measures from the pointer from now on.
    void ResetOffset(const Engine::Vector3& mousePosition)
    {
        if (m_mouseDown)
            m_initialMousePress = mousePosition;
    }
    void ResetOffset() { ResetOffset(MWControlBase::CurrentPointerPosition()); }

    // One frame of a press: the pointer and the screen width, in pixels.
    void UpdateControl(const Engine::Vector3& mousePosition, float screenWidth)
    {
        Receiver* receiver = m_controllable.Get();
        // No screen (or a minimised one): there is no offset to measure.
        if (!m_mouseDown || !receiver || !(screenWidth > Engine::Mathf::EPSILON))
            return;
        const Engine::Vector3 v = (mousePosition - m_initialMousePress) / screenWidth;
        if (glm::length(v) > m_deadZone)
            m_moving = true;
        else if (!m_moving)
            return;
        if (FollowsPointer())
            m_initialMousePress = mousePosition;
        receiver->ControlChanged(Engine::Vector2(m_factor * v.x, m_factor * v.y));
    }

    float DeadZone() const { return m_deadZone; }
    void SetDeadZone(float deadZone) { m_deadZone = deadZone; }
    float Factor() const { return m_factor; }
    void SetFactor(float factor) { m_factor = factor; }
    bool MouseDown() const { return m_mouseDown; }
    bool Moving() const { return m_moving; }
    const Engine::Vector3& InitialMousePress() const { return m_initialMousePress; }

protected:
    // Whether the press point moves to the pointer after each frame's output.
    virtual bool FollowsPointer() const = 0;

    // The note naming the control that replaces this one.
    virtual const char* Replacement() const = 0;

    void Awake() override
    {
        // Said once per kind of control, so that scenes still using it are found.
        if (!s_replacementNoted)
            Engine::Log::Warning(std::string(Replacement()) + " ('" + GetGameObject()->Name() + "')");
        s_replacementNoted = true;
        TouchArea::Input.Subscribe(this, &LegacyPressControl::TouchArea_Input);
    }
    void OnDestroy() override { TouchArea::Input.Unsubscribe(this, &LegacyPressControl::TouchArea_Input); }
    void Update() override
    {
        UpdateControl(MWControlBase::CurrentPointerPosition(),
                      static_cast<float>(Engine::Input::ScreenWidth()));
    }

    void DownActions(Receiver& receiver, const Engine::Vector3& mousePosition)
    {
        m_mouseDown = true;
        m_initialMousePress = mousePosition;
        receiver.ControlStart();
    }
    void UpActions(Receiver& receiver)
    {
        m_mouseDown = false;
        m_moving = false;
        receiver.ControlStop();
    }

    float m_deadZone = 0.05f;
    float m_factor = 1.0f;
    Engine::Ref<Receiver> m_controllable;
    bool m_mouseDown = false;
    Engine::Vector3 m_initialMousePress{0.0f, 0.0f, 0.0f};
    bool m_moving = false;

private:
    static inline bool s_replacementNoted = false;
};

} // namespace MWGameplay
