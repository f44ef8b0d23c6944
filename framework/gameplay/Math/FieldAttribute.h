#pragma once
// Metadata declared on a reflected field of a component (a tooltip, an editing hint). Derive
// one class per kind of attribute; FieldInfoExt::GetCustomAttribute finds them by type, derived
// kinds included.

namespace MWGameplay
{

class FieldAttribute
{
public:
    virtual ~FieldAttribute() = default;

protected:
    FieldAttribute() = default;
    FieldAttribute(const FieldAttribute&) = default;
    FieldAttribute& operator=(const FieldAttribute&) = default;
};

} // namespace MWGameplay
