/*
 * Turns pointer events on a UI element into one static press state and the static Input event.
 * OnPointerDown and OnPointerUp filter by finger and pass on to DownActions and UpActions, which
 * update the flags and then send. OnEnable and OnDisable keep the shared count of listening areas.
 */
#include "framework/gameplay/Input/TouchArea.h"

#include "platform/input/Input.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerEventData.h"

namespace MWGameplay
{

Engine::Vector3 TouchArea::InputPointerPosition()
{
    const Engine::Vector2 position = Engine::Input::PointerPosition(s_pointerId);
    return Engine::Vector3(position.x, position.y, 0.0f);
}

void TouchArea::SendInputEvent(PressType press)
{
    if (!Input.IsEmpty())
        Input.Send(press);
}

void TouchArea::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_supportMultiTouch", m_supportMultiTouch);
}

void TouchArea::WatchWorldResets()
{
    if (s_resetHookAdded)
        return;
    // Set before adding the hook, so that however many areas awake, one hook is added. The statics
    // outlive a world, hence the reset.
    s_resetHookAdded = true;
    Engine::World::Get().AddResetHook(
        []
        {
            s_pressed = false;
            s_pointerId = 0;
            s_listeningAreas = 0;
        });
}

void TouchArea::Awake()
{
    WatchWorldResets();
}

void TouchArea::OnPointerDown(Engine::PointerEventData& eventData)
{
    if (!m_supportMultiTouch && s_pressed)
        return;
    m_lastTouchID = eventData.pointerId;
    // Stored before DOWN goes out, so that a listener asking for the pointer position gets this
    // finger's.
    s_pointerId = eventData.pointerId;
    DownActions();
}

void TouchArea::OnPointerUp(Engine::PointerEventData& eventData)
{
    if (!m_supportMultiTouch && eventData.pointerId != m_lastTouchID)
        return;
    UpActions();
}

void TouchArea::OnEnable()
{
    if (m_listening)
        return;
    m_listening = true;
    ++s_listeningAreas;
}

void TouchArea::OnDisable()
{
    // Ends a held press first, since a disabled area may not see the finger lift.
    UpActions();
    if (!m_listening)
        return;
    m_listening = false;
    // A world reset may have zeroed the count before its areas are torn down.
    if (s_listeningAreas > 0)
        --s_listeningAreas;
}

void TouchArea::OnApplicationFocus(bool focused)
{
    if (!focused)
        UpActions();
}

void TouchArea::OnApplicationPause(bool paused)
{
    if (paused)
        UpActions();
}

void TouchArea::DownActions()
{
    m_pressed = true;
    s_pressed = true;
    SendInputEvent(PressType::DOWN);
}

void TouchArea::UpActions()
{
    if (!m_pressed)
        return;
    // Both flags are cleared before sending, so listeners to UP already find IsInputDown false.
    m_pressed = false;
    s_pressed = false;
    SendInputEvent(PressType::UP);
}

} // namespace MWGameplay
