#pragma once
// The base of the virtual controls. A control listens to the touch areas' press event: a DOWN
// starts a press at the pointer, every frame of the press the control turns the pointer into a
// 2D output (UpdateControl, per control), and an UP ends it. Its receivers hear ControlStart,
// ControlChanged with each new output, and ControlStop once the outputs are back at zero.
//
// Receivers are kept in registration order, once each, as handles: a destroyed receiver is
// skipped. Sends go over a snapshot of the list, so a receiver may register or deregister
// itself or others during a call; one deregistered during a send is not called again by it,
// one registered during a send is not called by it (it got its ControlStart already). The
// snapshots are reused, so steady sends allocate nothing.

#include "framework/gameplay/Input/IVirtualControllable.h"
#include "framework/gameplay/Input/TouchArea.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <cstddef>
#include <string>
#include <vector>

namespace MWGameplay
{

class MWControlBase : public Engine::Behaviour
{
public:
    // Outputs closer than this to the last one are not sent again.
    static constexpr float OUTPUT_CHANGE_MIN = 1e-5f;

    // Five lines: the press flag, the press position, the raw and scaled outputs and the length
    // of the scaled output.
    virtual std::string ToString() const;
    // One frame of a press: the pointer in screen pixels and the screen width in pixels. Does
    // nothing while no press is in progress.
    virtual void UpdateControl(const Engine::Vector3& mousePosition, float screenWidth) = 0;

    // The press event's listener: DOWN presses at the current pointer, UP releases.
    void TouchArea_Input(TouchArea::PressType inputType);
    // The same with a given pointer position. An UP while no press is in progress is ignored:
    // receivers hear one ControlStop per press.
    void ProcessInput(TouchArea::PressType inputType, const Engine::Vector3& mousePosition);

    // Appends the receiver unless it is already registered; during a press it hears ControlStart
    // at once. Receivers must be components.
    void RegisterControllable(IVirtualControllable* controllable);
    // Removes the receiver; while a press is in progress it hears ControlStop (it has had its
    // ControlStart). One that is not registered hears nothing.
    void DeregisterControllable(IVirtualControllable* controllable);

    // In registration order. A receiver destroyed since reads null until the next send or
    // registration drops it.
    const std::vector<Engine::Ref<IVirtualControllable>>& Controllables() const { return m_controllables; }
    const Engine::Vector3& PressPosition() const { return m_pressPosition; }
    bool MouseDown() const { return m_mouseDown; }
    const Engine::Vector2& RawOutput() const { return m_rawOutput; }
    const Engine::Vector2& ScaledOutput() const { return m_scaledOutput; }

    // The pointer the controls follow: the one that pressed the touch area, or the last pointer
    // that moved when no area is pressed.
    static Engine::Vector3 CurrentPointerPosition();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    virtual void DownActions(const Engine::Vector3& mousePosition);
    virtual void UpActions();

    void SendControlStart();
    void SendControlChanged(Engine::Vector2 offset);
    // Sets both outputs to zero first.
    void SendControlStop();
    // Whether `output` differs enough from the last raw output to be sent.
    bool HasChanged(const Engine::Vector2& output) const;
    // When `output` has changed (HasChanged): records it as the raw output and scaled by
    // outputScale as the scaled output, and returns true; otherwise changes nothing.
    bool TakeOutput(const Engine::Vector2& output, float outputScale);

    bool m_mouseDown = false;
    Engine::Vector3 m_pressPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector2 m_rawOutput{0.0f, 0.0f};
    Engine::Vector2 m_scaledOutput{0.0f, 0.0f};

private:
    using Receivers = std::vector<Engine::Ref<IVirtualControllable>>;

    // Calls `call` on every receiver of a snapshot of the list.
    template <class Call> void SendToAll(Call&& call);
    void PruneDeadReceivers();

    Receivers m_controllables;
    std::vector<Receivers> m_snapshots; // one per nested send, reused
    size_t m_sendDepth = 0;
};

} // namespace MWGameplay
