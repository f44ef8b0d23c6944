/*
 * Hides the completion screen in Awake and shows it when CPILevelComplete is sent, listening from
 * Awake until OnDestroy.
 */
#include "framework/gameplay/Capture/CPICanvas.h"

#include "framework/gameplay/Capture/CPICompletedEvent.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

void CPICanvas::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_levelCompleteScreen", m_levelCompleteScreen);
}

void CPICanvas::Awake()
{
    if (Engine::GameObject* screen = m_levelCompleteScreen.Get())
        screen->SetActive(false);
    m_completeListener = CPICompletedEvent::CPILevelComplete.Subscribe(this, &CPICanvas::OnLevelComplete);
}

void CPICanvas::OnDestroy()
{
    // The event is static and can outlive this canvas, so the listener that calls into this object
    // has to go with it.
    CPICompletedEvent::CPILevelComplete.Unsubscribe(m_completeListener);
}

void CPICanvas::OnLevelComplete()
{
    if (Engine::GameObject* screen = m_levelCompleteScreen.Get())
        screen->SetActive(true);
}
