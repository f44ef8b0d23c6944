/*
 * Turns a touch-area press into start, change and stop calls on one IJoyControllable. The
 * TouchArea event, subscribed from OnEnable to OnDisable, goes through ProcessInput to DownActions
 * or UpActions; in between, Update or FixedUpdate, as m_useFixedUpdate picks, runs UpdateJoystick.
 * That measures the pointer from m_initialMousePress in screen widths, applies the dead zone,
 * clamps to m_joystickSize and sends the result. m_mouseDown ties these together: movement and the
 * stop call on teardown both depend on it.
 */
#include "framework/gameplay/Input/VirtualJoystick.h"

#include "framework/gameplay/Input/CanvasPlacement.h"
#include "framework/gameplay/Input/MWControlBase.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/input/Input.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransformUtility.h"

namespace MWGameplay
{

using Engine::Vector2;
using Engine::Vector3;

void VirtualJoystick::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_joystickSize", m_joystickSize);
    fields.Field("m_deadZone", m_deadZone);
    fields.Field("m_factor", m_factor);
    fields.Field("m_followInput", m_followInput);
    fields.Field("m_deadZoneOnlyOnFirstDrag", m_deadZoneOnlyOnFirstDrag);
    fields.Field("m_canvas", m_canvas);
    fields.Field("m_uiVisuals", m_uiVisuals);
    fields.Field("m_uiHandle", m_uiHandle);
}

void VirtualJoystick::RegisterControllable(IJoyControllable* controllable, bool useFixedUpdate)
{
    m_controllable = controllable;
    m_useFixedUpdate = useFixedUpdate;
    // A given pointer that leaves the reference empty was not accepted as a component; without the
    // message the stick would just stay silent.
    if (controllable && !m_controllable)
        Engine::Log::Error("VirtualJoystick: a receiver must be a component ('" + GetGameObject()->Name() +
                           "')");
}

void VirtualJoystick::DeregisterControllble()
{
    m_controllable = nullptr;
}

void VirtualJoystick::Start()
{
    if (!s_replacementNoted)
        Engine::Log::Warning(std::string(REPLACEMENT) + " ('" + GetGameObject()->Name() + "')");
    // Static, so the notice is logged once for all joysticks.
    s_replacementNoted = true;
    if (!m_controllable)
        m_controllable = GetGameObject()->GetComponent<IJoyControllable>();
    // The DOWN of a press already in progress went out earlier and will not be repeated, so it is
    // taken up here.
    if (IJoyControllable* receiver = m_controllable.Get(); receiver && TouchArea::IsInputDown())
        DownActions(*receiver, MWControlBase::CurrentPointerPosition());
    m_inputEnabled = true;
}

void VirtualJoystick::OnEnable()
{
    TouchArea::Input.Subscribe(this, &VirtualJoystick::TouchArea_Input);
}

void VirtualJoystick::OnDisable()
{
    // The stop is sent only during a press, and m_mouseDown is cleared afterwards, so OnDestroy
    // does not send a second one.
    if (IJoyControllable* receiver = m_controllable.Get(); receiver && m_mouseDown)
        receiver->ControlStop();
    TouchArea::Input.Unsubscribe(this, &VirtualJoystick::TouchArea_Input);
    m_mouseDown = false;
    m_moving = false;
}

void VirtualJoystick::OnDestroy()
{
    if (IJoyControllable* receiver = m_controllable.Get(); receiver && m_mouseDown)
        receiver->ControlStop();
    m_mouseDown = false;
}

void VirtualJoystick::Update()
{
    if (!m_useFixedUpdate)
        UpdateJoystick();
}

void VirtualJoystick::FixedUpdate()
{
    if (m_useFixedUpdate)
        UpdateJoystick();
}

void VirtualJoystick::TouchArea_Input(TouchArea::PressType inputType)
{
    ProcessInput(inputType, MWControlBase::CurrentPointerPosition());
}

void VirtualJoystick::ProcessInput(TouchArea::PressType inputType, const Vector3& mousePosition)
{
    IJoyControllable* receiver = m_controllable.Get();
    if (!receiver || !m_inputEnabled)
        return;
    // A DOWN during a press restarts it from the new point. An UP counts only if this joystick
    // took the press, so one that follows a forced stop does nothing.
    if (inputType == TouchArea::PressType::DOWN)
        DownActions(*receiver, mousePosition);
    else if (m_mouseDown)
        UpActions();
}

void VirtualJoystick::DownActions(IJoyControllable& receiver, const Vector3& mousePosition)
{
    m_mouseDown = true;
    receiver.ControlStart();
    m_initialMousePress = mousePosition;
    m_pointerPosition = mousePosition;
    m_screenOffset = Vector3(0.0f);
    UIVisualSet();
}

void VirtualJoystick::UpActions()
{
    m_mouseDown = false;
    m_moving = false;
    if (IJoyControllable* receiver = m_controllable.Get())
        receiver->ControlStop();
    UIVisualHide();
}

void VirtualJoystick::ToggleInputEnabled(bool inputEnabled)
{
    m_inputEnabled = inputEnabled;
    // Switching off in mid-press stops the receiver at once. Switching on again does not resume
    // that press; the next DOWN starts a new one.
    if (!inputEnabled && m_mouseDown)
        UpActions();
}

void VirtualJoystick::ResetStickPosition()
{
    ResetStickPosition(MWControlBase::CurrentPointerPosition());
}

void VirtualJoystick::ResetStickPosition(const Vector3& mousePosition)
{
    if (IJoyControllable* receiver = m_controllable.Get())
        receiver->ControlChanged(Vector2(0.0f));
    // The pointer's current place becomes the new zero point while the press goes on, so the next
    // offset is measured from here.
    m_initialMousePress = mousePosition;
}

void VirtualJoystick::UpdateJoystick()
{
    UpdateJoystick(MWControlBase::CurrentPointerPosition(), static_cast<float>(Engine::Input::ScreenWidth()));
}

void VirtualJoystick::UpdateJoystick(const Vector3& mousePosition, float screenWidth)
{
    IJoyControllable* receiver = m_controllable.Get();
    // No screen (or a minimised one), or a joystick of no size: the output would divide by zero.
    if (!m_mouseDown || !receiver || !(screenWidth > Engine::Mathf::EPSILON) ||
        !(m_joystickSize > Engine::Mathf::EPSILON))
        return;
    m_pointerPosition = mousePosition;
    m_screenOffset = mousePosition - m_initialMousePress;
    // Dividing both axes by the width keeps the stick round on any aspect ratio: on a screen 1000
    // wide, 300 pixels are 0.3 along x or y.
    Vector2 v = Vector2(m_screenOffset.x, m_screenOffset.y) / screenWidth;
    float length = glm::length(v);
    // Past the dead zone the stick moves. Inside it, the default branch sends zero; with
    // m_deadZoneOnlyOnFirstDrag a stick that has already moved falls through and keeps sending
    // small offsets, while one that has not moved yet sends nothing.
    if (length > m_deadZone)
        m_moving = true;
    else if (!m_deadZoneOnlyOnFirstDrag)
    {
        m_moving = false;
        receiver->ControlChanged(Vector2(0.0f));
        UIVisualSet();
        return;
    }
    else if (!m_moving)
        return;

    if (length > m_joystickSize)
    {
        // Shortens the offset to the rim and keeps its direction. With size 0.2 and width 1000, a
        // finger 300 pixels to the right gives v 0.2 and an offset of 200 pixels; when following,
        // the base moves 100 pixels right, so that the finger sits exactly on the rim.
        v *= m_joystickSize / length;
        m_screenOffset = Vector3(v.x, v.y, 0.0f) * screenWidth;
        if (m_followInput)
            m_initialMousePress = mousePosition - m_screenOffset;
    }
    UIVisualSet();
    // Dividing by the size turns screen widths into radii, so the length runs up to m_factor at
    // the rim.
    receiver->ControlChanged(m_factor * v / m_joystickSize);
}

void VirtualJoystick::RegisterUIVisuals(Engine::RectTransform* backVisual,
                                        Engine::RectTransform* handleVisual, Engine::Canvas* canvas)
{
    m_uiVisuals = backVisual;
    m_uiHandle = handleVisual;
    m_canvas = canvas;
    // Visuals that arrive during a press are shown at once instead of at the next update.
    if (m_mouseDown)
        UIVisualSet();
}

void VirtualJoystick::UIVisualSet()
{
    Engine::RectTransform* base = m_uiVisuals.Get();
    if (!base)
        return;
    base->GetGameObject()->SetActive(true);
    PlaceVisual(*base, m_initialMousePress);
    if (Engine::RectTransform* handle = m_uiHandle.Get())
    {
        handle->GetGameObject()->SetActive(true);
        // Without following, the clamped offset holds the handle on the rim while the finger goes
        // further; with it, the base has been moved to suit, so the pointer itself is the place.
        PlaceVisual(*handle, m_followInput ? m_pointerPosition : m_initialMousePress + m_screenOffset);
    }
}

void VirtualJoystick::UIVisualHide()
{
    if (Engine::RectTransform* base = m_uiVisuals.Get())
        base->GetGameObject()->SetActive(false);
    if (Engine::RectTransform* handle = m_uiHandle.Get())
        handle->GetGameObject()->SetActive(false);
}

void VirtualJoystick::PlaceVisual(Engine::RectTransform& visual, const Vector3& screenPoint) const
{
    PlaceOnCanvas(visual, m_canvas.Get(), screenPoint);
}

} // namespace MWGameplay
