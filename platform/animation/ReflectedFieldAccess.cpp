/*
 * Finds one float in a component by passing itself to Reflect and acting only on the field whose
 * name and kind match. Read and Write each build a short-lived visitor, and `m_found` carries the
 * outcome back to them.
 */
#include "platform/animation/ReflectedFieldAccess.h"

#include "platform/scene/Component.h"

namespace Engine
{

bool ReflectedFieldAccess::Read(Component& component, std::string_view field, Kind kind, int32_t channel,
                                float& value)
{
    ReflectedFieldAccess access(field, kind, channel, false, 0.0f);
    component.Reflect(access);
    // `value` keeps what the caller had in it when nothing matched.
    if (access.m_found)
        value = access.m_value;
    return access.m_found;
}

bool ReflectedFieldAccess::Write(Component& component, std::string_view field, Kind kind, int32_t channel,
                                 float value)
{
    ReflectedFieldAccess access(field, kind, channel, true, value);
    component.Reflect(access);
    return access.m_found;
}

void ReflectedFieldAccess::Field(std::string_view name, float& value)
{
    if (m_kind == Kind::FLOAT && name == m_field)
        Visit(value);
}

void ReflectedFieldAccess::Field(std::string_view name, Color& value)
{
    if (m_kind != Kind::COLOR || name != m_field)
        return;
    switch (m_channel)
    {
    case 0:
        Visit(value.r);
        break;
    case 1:
        Visit(value.g);
        break;
    case 2:
        Visit(value.b);
        break;
    case 3:
        Visit(value.a);
        break;
    // A channel outside 0..3 visits nothing, so Read and Write return false as for a missing
    // field.
    default:
        break;
    }
}

void ReflectedFieldAccess::Visit(float& slot)
{
    if (m_found)
        return; // the first field of that name counts, as in authored data
    m_found = true;
    // `m_value` is the input when writing and the result when reading.
    if (m_writing)
        slot = m_value;
    else
        m_value = slot;
}

} // namespace Engine
