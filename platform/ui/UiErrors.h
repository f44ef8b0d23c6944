#pragma once
// Error messages of the UI components name the component and its object.

#include "platform/scene/Component.h"

#include <string>
#include <string_view>

namespace Engine
{

// "<Type> '<object name>': <what>", logged as an error.
void LogUiError(const Component& component, std::string_view type, std::string_view what);

} // namespace Engine
