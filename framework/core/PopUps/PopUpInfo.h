#pragma once
// The core's information pop-up: one body text and a close button over the screens. It is a
// pop-up like any other (counted, closed by the back action, its outro played when it has one);
// its close button is bound to OnClosedPopUpPressed in the template.

#include "framework/core/PopUps/PopUpBase.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <string_view>

namespace Engine
{
class Behaviour;
class Text;
} // namespace Engine

namespace MWUserInterface
{

class PopUpInfo : public MWCore::UI::PopUpBase
{
public:
    void Reflect(Engine::Fields& fields) override;

    // A non-empty text replaces the label's; otherwise the template's text stays.
    void Init(std::string_view overrideBodyText);
    Engine::Text* BodyText() const;

    // Shows the pop-up of the template at templatePath with the callback and text given; null
    // (error logged) when there is no such template. The core UI opens its pop-up through this.
    static PopUpInfo* Show(std::string_view templatePath, std::function<void()> closedCallback,
                           std::string_view overrideBodyText);

private:
    Engine::Ref<Engine::Text> m_bodyText;
};

} // namespace MWUserInterface
