#pragma once
// Implemented by components that declare attributes on their reflected fields. Like Reflect, a
// derived class calls its base's DeclareFieldAttributes first, so a field keeps the attributes
// its declaring class gave it.

#include "framework/gameplay/Math/FieldAttributeTable.h"

namespace MWGameplay
{

class IFieldAttributes
{
public:
    virtual ~IFieldAttributes() = default;

    virtual void DeclareFieldAttributes(FieldAttributeTable& table) const = 0;

protected:
    IFieldAttributes() = default;
    IFieldAttributes(const IFieldAttributes&) = default;
    IFieldAttributes& operator=(const IFieldAttributes&) = default;
};

} // namespace MWGameplay
