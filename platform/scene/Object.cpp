/*
 * Destroying an object releases its table slot, so its handles read null.
 */
#include "platform/scene/Object.h"

namespace Engine
{

Object::~Object()
{
    ObjectTable::Release(m_id);
}

} // namespace Engine
