/*
 * Opens the information pop-up and optionally swaps its body text. Show has the base load, copy
 * and initialise the template, then passes the text to Init on the finished copy.
 */
#include "framework/core/PopUps/PopUpInfo.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <string>
#include <utility>

namespace MWUserInterface
{

void PopUpInfo::Reflect(Engine::Fields& fields)
{
    PopUpBase::Reflect(fields);
    fields.Field("m_bodyText", m_bodyText);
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

PopUpInfo* PopUpInfo::Show(std::string_view templatePath, std::function<void()> closedCallback,
                           std::string_view overrideBodyText)
{
    PopUpInfo* popUp = ShowPopup<PopUpInfo>(templatePath, std::move(closedCallback));
    // The override goes to the copy, so the template keeps its own text for the next Show.
    if (popUp)
        popUp->Init(overrideBodyText);
    return popUp;
}

} // namespace MWUserInterface
