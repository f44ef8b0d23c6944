/*
 * Hands a Rect's four floats, by name, to the Fields it is given.
 */
#include "platform/render/Rect.h"

#include "platform/scene/Fields.h"

namespace Engine
{

void Rect::Reflect(Fields& fields)
{
    fields.Field("x", x);
    fields.Field("y", y);
    fields.Field("width", width);
    fields.Field("height", height);
}

} // namespace Engine
