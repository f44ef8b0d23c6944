/*
 * Steers by finger or by keyboard through one shared press, and draws the finger's press with
 * registered UI visuals. Each frame the base class feeds the pointer to UpdateControl, which
 * applies the dead zones, places the visuals, shapes the vector and sends it; the keyboard is then
 * polled. m_keySteering tells whose press m_mouseDown stands for, and a finger ends a keyboard
 * press before starting its own. Live joysticks are also kept in a static list sorted by creation
 * order, from which First picks.
 */
#include "framework/gameplay/Input/MWVirtualJoystick.h"

#include "framework/gameplay/Input/CanvasPlacement.h"
#include "platform/core/Mathf.h"
#include "platform/core/Vec2.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>

namespace MWGameplay
{

using Engine::Vector2;
using Engine::Vector3;

void MWVirtualJoystick::JoystickSettings::Reflect(Engine::Fields& fields)
{
    VirtualControlSettings::Reflect(fields);
    fields.Field("joystickSize", joystickSize);
    fields.Field("followInput", followInput);
    fields.Field("joystickShape", joystickShape);
    fields.Field("keyboardSteering", keyboardSteering);
}

Vector2 MWVirtualJoystick::KeyboardDirection()
{
    using Engine::Input;
    using Engine::KeyCode;
    const auto held = [](KeyCode arrow, KeyCode letter)
    { return Input::GetKey(arrow) || Input::GetKey(letter); };
    const float x = (held(KeyCode::RIGHT_ARROW, KeyCode::D) ? 1.0f : 0.0f) -
                    (held(KeyCode::LEFT_ARROW, KeyCode::A) ? 1.0f : 0.0f);
    const float y = (held(KeyCode::UP_ARROW, KeyCode::W) ? 1.0f : 0.0f) -
                    (held(KeyCode::DOWN_ARROW, KeyCode::S) ? 1.0f : 0.0f);
    // Opposite keys cancel out, and a zero result means no steering to UpdateKeyboard. Up and
    // right together give about (0.71, 0.71), so a diagonal is no stronger than a single key.
    return Engine::Vec2::Normalize(Vector2(x, y));
}

MWVirtualJoystick* MWVirtualJoystick::First()
{
    for (const Engine::Ref<MWVirtualJoystick>& joystick : s_joysticks)
        if (MWVirtualJoystick* live = joystick.Get())
            return live;
    return nullptr;
}

void MWVirtualJoystick::WatchWorldResets()
{
    if (s_resetHookAdded)
        return;
    // The list is static and outlives a world's contents, so a reset has to empty it. The flag
    // keeps the hook from being added again by every joystick.
    s_resetHookAdded = true;
    Engine::World::Get().AddResetHook([] { s_joysticks.clear(); });
}

void MWVirtualJoystick::Reflect(Engine::Fields& fields)
{
    MWControlBase::Reflect(fields);
    fields.Field("m_settings", m_settings);
}

void MWVirtualJoystick::Awake()
{
    MWControlBase::Awake();
    WatchWorldResets();
    // Dead handles go first because the search below dereferences every entry. The new joystick is
    // put before the first one created later: with orders 3 and 8 in the list, 5 goes between
    // them.
    std::erase_if(s_joysticks, [](const Engine::Ref<MWVirtualJoystick>& j) { return !j; });
    const auto later = std::find_if(s_joysticks.begin(), s_joysticks.end(),
                                    [this](const Engine::Ref<MWVirtualJoystick>& j)
                                    { return j->CreationOrder() > CreationOrder(); });
    s_joysticks.insert(later, Engine::Ref<MWVirtualJoystick>(this));
}

void MWVirtualJoystick::OnDestroy()
{
    const Engine::Ref<MWVirtualJoystick> self(this);
    // Removed before the base class sends ControlStop, so a receiver that calls First during that
    // call does not get this joystick.
    std::erase(s_joysticks, self);
    // The visuals may outlive the joystick (they belong to the screen): do not leave them up.
    if (m_mouseDown)
        UIVisualHide();
    MWControlBase::OnDestroy();
}

void MWVirtualJoystick::Update()
{
    MWControlBase::Update();
    UpdateKeyboard();
}

void MWVirtualJoystick::UpdateKeyboard()
{
    if (m_mouseDown && !m_keySteering)
        return; // a finger steers
    // Switching the setting off, or having no area listening, reads as all keys released, so a
    // keyboard press in progress ends with a ControlStop.
    const Vector2 direction =
        m_settings.keyboardSteering && TouchArea::IsAnyAreaListening() ? KeyboardDirection() : Vector2(0.0f);
    if (direction == Vector2(0.0f))
    {
        if (m_keySteering)
            EndKeySteering();
        return;
    }
    if (!m_keySteering)
    {
        // A press of its own, so that receivers registering during it hear ControlStart too.
        m_keySteering = true;
        m_mouseDown = true;
        m_screenOffset = Vector3(0.0f);
        SendControlStart();
    }
    // Receivers are sent the unscaled direction; outputScale affects only the stored scaled
    // output. UpdateControl does the same for the finger.
    if (TakeOutput(direction, m_settings.outputScale))
        SendControlChanged(direction);
}

void MWVirtualJoystick::EndKeySteering()
{
    m_keySteering = false;
    m_mouseDown = false;
    SendControlStop();
}

void MWVirtualJoystick::DownActions(const Vector3& mousePosition)
{
    // This has to come before the base call: it clears m_mouseDown, which the base sets again, and
    // lets receivers hear the old press stop before the new one starts.
    if (m_keySteering)
        EndKeySteering(); // the finger takes over: its press starts afresh
    MWControlBase::DownActions(mousePosition);
    m_screenOffset = Vector3(0.0f);
    m_pointerPosition = mousePosition;
    UIVisualSet();
}

void MWVirtualJoystick::UpActions()
{
    if (m_keySteering)
        return; // a release of no finger press: the keys' press goes on
    m_mouseDown = false;
    SendControlStop();
    UIVisualHide();
}

void MWVirtualJoystick::UpdateControl(const Vector3& mousePosition, float screenWidth)
{
    if (!m_mouseDown || m_keySteering)
        return;
    // joystickSize is a diameter in screen widths: 0.25 on a screen 1000 pixels wide gives a
    // radius of 125.
    const float radius = m_settings.joystickSize * screenWidth * 0.5f;
    // No screen yet (or a minimised one), or a joystick of no size: there is no offset to measure.
    if (!(radius > Engine::Mathf::EPSILON))
        return;
    m_pointerPosition = mousePosition;
    m_screenOffset = mousePosition - m_pressPosition;

    Vector2 v = ApplyDeadZones(Vector2(m_screenOffset.x, m_screenOffset.y) / radius, radius);
    // Placed after the dead zones, which may have moved the press point, so the base is drawn at
    // its new position in the same frame.
    UIVisualSet();
    v = ApplyShape(v);
    if (TakeOutput(v, m_settings.outputScale))
        SendControlChanged(v);
}

Vector2 MWVirtualJoystick::ApplyDeadZones(Vector2 v, float radius)
{
    // The length is in radii. With thresholds of 0.2 and 0.9, a length of 0.1 gives zero, 0.5 is
    // returned unchanged and 0.95 becomes a unit vector.
    const float length = glm::length(v);
    if (length <= m_settings.deadZoneMin)
        return Vector2(0.0f);
    if (length < m_settings.deadZoneMax)
        return v; // kept as it is: the output jumps to 1 at the outer threshold
    const float pixels = glm::length(Vector2(m_screenOffset.x, m_screenOffset.y));
    if (m_settings.followInput && pixels > radius)
    {
        // Drags the press point along until the finger is exactly one radius away: with a radius
        // of 100 and the finger 130 to the right, it moves 30 to the right.
        const Vector3 direction = m_screenOffset / pixels;
        m_pressPosition += direction * (pixels - radius);
    }
    return Engine::Vec2::Normalize(v);
}

Vector2 MWVirtualJoystick::ApplyShape(Vector2 v) const
{
    if (m_settings.joystickShape != JoystickSettings::JoystickShape::SQUARED)
        return v;
    return Vector2(std::clamp(v.x, -SQUARE_ROOT_2, SQUARE_ROOT_2) / SQUARE_ROOT_2,
                   std::clamp(v.y, -SQUARE_ROOT_2, SQUARE_ROOT_2) / SQUARE_ROOT_2);
}

void MWVirtualJoystick::RegisterUIVisuals(Engine::RectTransform* backVisual,
                                          Engine::RectTransform* handleVisual, Engine::Canvas* canvas)
{
    // The canvas is stored first because UIVisualSet may place the visuals on it straight away.
    // Visuals registered in mid-press show at once. A null base clears the registration, as both
    // calls below then return early.
    m_canvas = canvas;
    m_uiVisuals = backVisual;
    m_uiHandle = handleVisual;
    if (m_mouseDown)
        UIVisualSet();
    else
        UIVisualHide();
}

void MWVirtualJoystick::UIVisualSet()
{
    Engine::RectTransform* base = m_uiVisuals.Get();
    if (!base)
        return;
    base->GetGameObject()->SetActive(true);
    PlaceVisual(*base, m_pressPosition);
    if (Engine::RectTransform* handle = m_uiHandle.Get())
    {
        handle->GetGameObject()->SetActive(true);
        // When following, the press point may have moved after m_screenOffset was measured, and
        // their sum would overshoot the finger by that shift. The pointer itself is used then.
        PlaceVisual(*handle, m_settings.followInput ? m_pointerPosition : m_pressPosition + m_screenOffset);
    }
}

void MWVirtualJoystick::UIVisualHide()
{
    Engine::RectTransform* base = m_uiVisuals.Get();
    if (!base)
        return;
    base->GetGameObject()->SetActive(false);
    if (Engine::RectTransform* handle = m_uiHandle.Get())
        handle->GetGameObject()->SetActive(false);
}

void MWVirtualJoystick::PlaceVisual(Engine::RectTransform& visual, const Vector3& screenPoint) const
{
    PlaceOnCanvas(visual, m_canvas.Get(), screenPoint);
}

} // namespace MWGameplay
