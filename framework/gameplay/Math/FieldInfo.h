#pragma once
// One reflected field of a component, as its Reflect lists it: the name and the attributes
// declared on it. A FieldInfo is a snapshot; it holds no reference to the component.

#include "framework/gameplay/Math/FieldAttributeTable.h"

#include <string>
#include <utility>
#include <vector>

namespace MWGameplay
{

class FieldInfo
{
public:
    FieldInfo(std::string name, std::vector<FieldAttributeTable::AttributePtr> attributes)
        : m_name(std::move(name)), m_attributes(std::move(attributes))
    {
    }

    const std::string& Name() const { return m_name; }
    const std::vector<FieldAttributeTable::AttributePtr>& Attributes() const { return m_attributes; }

private:
    std::string m_name;
    std::vector<FieldAttributeTable::AttributePtr> m_attributes;
};

} // namespace MWGameplay
