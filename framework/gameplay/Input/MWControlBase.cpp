/*
 * Runs the press life cycle shared by the controls and delivers it to the registered receivers. A
 * touch area event goes through ProcessInput to DownActions or UpActions, while Update passes the
 * pointer to the derived control, which records a changed output with TakeOutput before sending
 * it. The sends go through SendToAll, which tolerates receivers that register, deregister or
 * destroy things during a call. The press flag decides whether late registrations and removals get
 * a start or stop of their own.
 */
#include "framework/gameplay/Input/MWControlBase.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace MWGameplay
{

namespace
{

// Rounds to whole numbers, with no "-0".
std::string FormatWhole(const Engine::Vector3& v)
{
    char text[96];
    // std::round(-0.3f) gives -0, and adding +0 turns that into 0. Text too long for the buffer is
    // cut off by snprintf.
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f)", std::round(v.x) + 0.0f, std::round(v.y) + 0.0f,
                  std::round(v.z) + 0.0f);
    return text;
}

std::string FormatVector(const Engine::Vector2& v)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", v.x, v.y);
    return text;
}

} // namespace

std::string MWControlBase::ToString() const
{
    char magnitude[32];
    std::snprintf(magnitude, sizeof magnitude, "%.2f", glm::length(m_scaledOutput));
    return std::string("MouseDown: ") + (m_mouseDown ? "True" : "False") +
           "\nPress Position: " + FormatWhole(m_pressPosition) +
           "\nRaw Output: " + FormatVector(m_rawOutput) + "\nScaled Output: " + FormatVector(m_scaledOutput) +
           "\nOutput Magnitude: " + magnitude;
}

Engine::Vector3 MWControlBase::CurrentPointerPosition()
{
    return TouchArea::IsInputDown() ? TouchArea::InputPointerPosition() : Engine::Input::MousePosition();
}

void MWControlBase::Awake()
{
    TouchArea::Input.Subscribe(this, &MWControlBase::TouchArea_Input);
}

void MWControlBase::OnDestroy()
{
    // Unsubscribed before the final stop, so no further press event reaches a control that is
    // going away. Receivers still hear the end of a press that was in progress.
    TouchArea::Input.Unsubscribe(this, &MWControlBase::TouchArea_Input);
    if (m_mouseDown)
        SendControlStop();
}

void MWControlBase::Update()
{
    UpdateControl(CurrentPointerPosition(), static_cast<float>(Engine::Input::ScreenWidth()));
}

void MWControlBase::TouchArea_Input(TouchArea::PressType inputType)
{
    ProcessInput(inputType, CurrentPointerPosition());
}

void MWControlBase::ProcessInput(TouchArea::PressType inputType, const Engine::Vector3& mousePosition)
{
    if (inputType == TouchArea::PressType::DOWN)
        DownActions(mousePosition);
    else if (m_mouseDown)
        UpActions();
}

void MWControlBase::DownActions(const Engine::Vector3& mousePosition)
{
    m_pressPosition = mousePosition;
    // Set before the send: a receiver registered during ControlStart is not in the running
    // snapshot and gets its own start from RegisterControllable, which looks at this flag.
    m_mouseDown = true;
    SendControlStart();
}

void MWControlBase::UpActions()
{
    // Cleared before the send, so that a receiver deregistering inside its ControlStop is not
    // given a second one by DeregisterControllable.
    m_mouseDown = false;
    SendControlStop();
}

void MWControlBase::RegisterControllable(IVirtualControllable* controllable)
{
    // The handle is empty both for null and for an object that is not a component. Null is ignored
    // quietly; the other case is logged.
    const Engine::Ref<IVirtualControllable> receiver(controllable);
    if (!receiver)
    {
        if (controllable)
            Engine::Log::Error("MWControlBase: a receiver must be a component ('" + GetGameObject()->Name() +
                               "')");
        return;
    }
    PruneDeadReceivers();
    if (std::find(m_controllables.begin(), m_controllables.end(), receiver) != m_controllables.end())
        return;
    m_controllables.push_back(receiver);
    if (m_mouseDown)
        controllable->ControlStart();
}

void MWControlBase::DeregisterControllable(IVirtualControllable* controllable)
{
    const Engine::Ref<IVirtualControllable> receiver(controllable);
    const auto found = std::find(m_controllables.begin(), m_controllables.end(), receiver);
    if (!receiver || found == m_controllables.end())
        return;
    // Taken out first, so that a receiver that deregisters again in its ControlStop is not
    // stopped twice. Sends under way skip it from now on.
    m_controllables.erase(found);
    // Entries are blanked rather than erased, because sends under way walk these snapshots by
    // index and erasing would make them skip a receiver.
    for (size_t depth = 0; depth < m_sendDepth; ++depth)
        std::replace(m_snapshots[depth].begin(), m_snapshots[depth].end(), receiver,
                     Engine::Ref<IVirtualControllable>());
    if (m_mouseDown)
        controllable->ControlStop();
}

void MWControlBase::SendControlStart()
{
    SendToAll([](IVirtualControllable& receiver) { receiver.ControlStart(); });
}

void MWControlBase::SendControlChanged(Engine::Vector2 offset)
{
    SendToAll([offset](IVirtualControllable& receiver) { receiver.ControlChanged(offset); });
}

void MWControlBase::SendControlStop()
{
    // The zeroed raw output is also what the next press compares against, so a press that begins
    // with no offset sends no ControlChanged until there is one.
    m_rawOutput = Engine::Vector2(0.0f);
    m_scaledOutput = Engine::Vector2(0.0f);
    SendToAll([](IVirtualControllable& receiver) { receiver.ControlStop(); });
}

bool MWControlBase::HasChanged(const Engine::Vector2& output) const
{
    const Engine::Vector2 difference = output - m_rawOutput;
    // Squared lengths are compared, which needs no square root. A change of (0.000006, 0.000009)
    // has a squared length of 1.17e-10, above the limit of 1e-10, so it counts although neither
    // axis would alone.
    return glm::dot(difference, difference) >= OUTPUT_CHANGE_MIN * OUTPUT_CHANGE_MIN;
}

bool MWControlBase::TakeOutput(const Engine::Vector2& output, float outputScale)
{
    // The comparison is with the last output taken, not with the last frame's, so a slow drift
    // adds up until it is large enough to send.
    if (!HasChanged(output))
        return false;
    m_rawOutput = output;
    m_scaledOutput = output * outputScale;
    return true;
}

template <class Call> void MWControlBase::SendToAll(Call&& call)
{
    // A receiver may destroy this control (DestroyImmediate): the handle tells, and nothing of
    // the control is touched after that.
    const Engine::Ref<MWControlBase> self(this);
    // Each nested send has its own snapshot slot. A nested send may grow m_snapshots and move its
    // elements, so the loop below indexes it afresh each time instead of holding a reference.
    const size_t depth = m_sendDepth;
    if (m_snapshots.size() <= depth)
        m_snapshots.emplace_back();
    m_snapshots[depth].assign(m_controllables.begin(), m_controllables.end());
    struct DepthGuard
    {
        MWControlBase& control;
        const Engine::Ref<MWControlBase>& self;
        ~DepthGuard()
        {
            // This also runs on the early return after the control was destroyed, so the handle is
            // checked before the control is touched. Dead receivers are pruned once the outermost
            // send ends.
            if (self && --control.m_sendDepth == 0)
                control.PruneDeadReceivers();
        }
    } guard{*this, self};
    ++m_sendDepth;

    for (size_t i = 0; i < m_snapshots[depth].size(); ++i)
    {
        if (IVirtualControllable* receiver = m_snapshots[depth][i].Get())
            call(*receiver);
        if (!self)
            return;
    }
}

void MWControlBase::PruneDeadReceivers()
{
    if (m_sendDepth == 0)
        std::erase_if(m_controllables, [](const Engine::Ref<IVirtualControllable>& r) { return !r; });
}

} // namespace MWGameplay
