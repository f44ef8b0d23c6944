#pragma once
// The help text shown for a field in editing tools.

#include "framework/gameplay/Math/FieldAttribute.h"

#include <string>

namespace MWGameplay
{

class TooltipAttribute final : public FieldAttribute
{
public:
    explicit TooltipAttribute(std::string tooltip) : m_tooltip(std::move(tooltip)) {}

    const std::string& Tooltip() const { return m_tooltip; }

private:
    std::string m_tooltip;
};

} // namespace MWGameplay
