/*
 * Groups attributes by field name and keeps the order of Add calls within each name; a lookup
 * never creates an entry.
 */
#include "framework/gameplay/Math/FieldAttributeTable.h"

namespace MWGameplay
{

void FieldAttributeTable::Add(std::string_view field, AttributePtr attribute)
{
    if (!attribute)
        return;
    auto it = m_byField.find(field);
    if (it == m_byField.end())
        it = m_byField.emplace(std::string(field), std::vector<AttributePtr>{}).first;
    it->second.push_back(std::move(attribute));
}

const std::vector<FieldAttributeTable::AttributePtr>& FieldAttributeTable::Of(std::string_view field) const
{
    // Static so that the reference returned on a miss outlives the call.
    static const std::vector<AttributePtr> NONE;
    const auto it = m_byField.find(field);
    return it == m_byField.end() ? NONE : it->second;
}

} // namespace MWGameplay
