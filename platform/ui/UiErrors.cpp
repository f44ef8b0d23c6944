/*
 * Builds one error line from a type name, the owning object's name and a message, with a
 * placeholder for a component without an owner.
 */
#include "platform/ui/UiErrors.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Engine
{

void LogUiError(const Component& component, std::string_view type, std::string_view what)
{
    const GameObject* owner = component.GetGameObject();
    std::string text(type);
    text += " '";
    text += owner ? owner->Name() : std::string("(no object)");
    text += "': ";
    text += what;
    Log::Error(text);
}

} // namespace Engine
