#pragma once
// The attributes a component class declares on its fields, by field name, in declaration order.
// A class fills it in IFieldAttributes::DeclareFieldAttributes.

#include "framework/gameplay/Math/FieldAttribute.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace MWGameplay
{

class FieldAttributeTable
{
public:
    using AttributePtr = std::shared_ptr<const FieldAttribute>;

    // Declares attribute on the field named field (null attributes are ignored).
    void Add(std::string_view field, AttributePtr attribute);

    // The attributes declared on field, in declaration order (empty when there are none).
    const std::vector<AttributePtr>& Of(std::string_view field) const;

private:
    std::map<std::string, std::vector<AttributePtr>, std::less<>> m_byField;
};

} // namespace MWGameplay
