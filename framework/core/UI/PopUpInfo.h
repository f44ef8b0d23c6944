#pragma once
// The core's information pop-up: one body text and a close button, over the screens. Made from
// its template by the core UI; closing it runs the closed callback once and removes it.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <string_view>

namespace Engine
{
class Button;
class Text;
} // namespace Engine

namespace MWUserInterface
{

class PopUpInfo : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    // A non-empty text replaces the label's; otherwise the template's text stays.
    void Init(std::string_view overrideBodyText);
    void SetClosedCallback(std::function<void()> closedCallback)
    {
        m_closedCallback = std::move(closedCallback);
    }
    // Runs the closed callback (once) and destroys the pop-up at the end of the frame.
    void Close();
    bool IsClosing() const { return m_closing; }

    Engine::Text* BodyText() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Text> m_bodyText;
    Engine::Ref<Engine::Button> m_closeButton;
    std::function<void()> m_closedCallback;
    bool m_closing = false;
};

} // namespace MWUserInterface
