#pragma once
// A hint for authoring tools on a text field: offer a pick list of known texts, narrowed by
// `filter` and grouped in submenus when `useSubmenus` is set. It changes nothing at run time.

#include "framework/gameplay/Math/FieldAttribute.h"

#include <string>
#include <utility>

class TextLookupAttribute final : public MWGameplay::FieldAttribute
{
public:
    TextLookupAttribute(std::string filter, bool useSubmenus)
        : filter(std::move(filter)), useSubmenus(useSubmenus)
    {
    }

    std::string filter;
    bool useSubmenus;
};
