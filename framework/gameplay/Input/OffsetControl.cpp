/*
 * Hands a touch-area press already held at start to the receiver, at the current pointer position.
 */
#include "framework/gameplay/Input/OffsetControl.h"

namespace MWGameplay
{

void OffsetControl::Start()
{
    if (IOffsetControllable* receiver = m_controllable.Get(); receiver && TouchArea::IsInputDown())
        DownActions(*receiver, MWControlBase::CurrentPointerPosition());
}

} // namespace MWGameplay
