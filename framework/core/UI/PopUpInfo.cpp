/*
 * Ties the close button to Close for the component's lifetime and makes closing a one-time step
 * that ends in the closed callback.
 */
#include "framework/core/UI/PopUpInfo.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <string>
#include <utility>

namespace MWUserInterface
{

void PopUpInfo::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_bodyText", m_bodyText);
    fields.Field("m_closeButton", m_closeButton);
}

void PopUpInfo::Awake()
{
    if (Engine::Button* button = m_closeButton.Get())
        button->onClick.Subscribe(this, &PopUpInfo::Close);
}

void PopUpInfo::OnDestroy()
{
    if (Engine::Button* button = m_closeButton.Get())
        button->onClick.Unsubscribe(this, &PopUpInfo::Close);
}

Engine::Text* PopUpInfo::BodyText() const
{
    return m_bodyText.Get();
}

void PopUpInfo::Init(std::string_view overrideBodyText)
{
    if (!overrideBodyText.empty())
        if (Engine::Text* text = m_bodyText.Get())
            text->SetText(std::string(overrideBodyText));
}

void PopUpInfo::Close()
{
    // The object lives until the end of the frame, so a second click can still arrive; the flag
    // makes it harmless.
    if (m_closing)
        return;
    m_closing = true;
    // Moved to a local, so the call does not depend on the member, and run last, when the pop-up
    // is already marked as closing.
    std::function<void()> callback = std::move(m_closedCallback);
    Engine::Destroy(GetGameObject());
    if (callback)
        callback();
}

} // namespace MWUserInterface
